#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "configurator/data/store_data.h"

class QComboBox;
class QLineEdit;

namespace configurator {

/// Adds, deletes or changes a clerk: a number typed or chosen from the
/// list, and a name. Adding offers every free number from 1 to 9999;
/// deleting and changing offer the clerks there are and show the chosen
/// one's name (which only changing lets one edit). OK needs a name and a
/// number from the list, and says so when they are missing.
class ClerkDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add = 0, Delete = 1, Edit = 2 };
  static constexpr int kHighestNumber = 9999;
  static constexpr int kLongestName = 20;

  ClerkDialog(Mode mode, const CStoreData& store, std::function<void(const QString&)> showMessage,
              QWidget* parent = nullptr);

  QComboBox* numberBox() const { return number_; }
  QLineEdit* nameEdit() const { return name_; }
  /// Chooses the clerk with this number, when it is offered.
  void choose(int number);
  /// The number chosen or typed, 0 when it is none of those offered.
  int number() const;
  std::string name() const;

 public slots:
  void accept() override;

 private slots:
  void numberChosen();

 private:
  const CStoreData& data_;
  Mode mode_;
  std::function<void(const QString&)> showMessage_;
  QComboBox* number_;
  QLineEdit* name_;
};

}  // namespace configurator
