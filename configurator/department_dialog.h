#pragma once

#include <QDialog>
#include <string>

#include "configurator/data/store_data.h"

class QComboBox;
class QLineEdit;

namespace configurator {

/// A department number as the store shows it: zero-padded to the
/// department size (1 to 4 figures).
QString departmentNumberText(int number, int departmentSize);

/// Adds, deletes or changes a department: its number from a list and its
/// name. Adding offers every number the department size allows that is
/// free; deleting and changing offer the departments there are and show
/// the chosen one's name (which only changing lets one edit). OK needs a
/// number and a name; without them the dialog stays.
class DepartmentDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add = 0, Delete = 1, Edit = 2 };
  static constexpr int kLongestName = 32;

  DepartmentDialog(Mode mode, const CStoreData& store, QWidget* parent = nullptr);

  QComboBox* numberBox() const { return number_; }
  QLineEdit* nameEdit() const { return name_; }
  /// Chooses the department with this number, when it is offered.
  void choose(int number);
  /// The chosen number, 0 when none.
  int number() const;
  std::string name() const;

 public slots:
  void accept() override;

 private slots:
  void numberChosen(int index);

 private:
  const CStoreData& data_;
  Mode mode_;
  QComboBox* number_;
  QLineEdit* name_;
};

}  // namespace configurator
