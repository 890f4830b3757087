#pragma once

#include "configurator/vexo_page.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace configurator {

/// A department's number, name and how many scales it owns (those whose
/// first department it is); nothing to edit.
class CPropDepartmentInformation : public VexoPage {
  Q_OBJECT

 public:
  CPropDepartmentInformation(VexoContext& context, QWidget* parent);
  void reload() override;

  QLineEdit* numberField() const { return number_; }
  QLineEdit* nameField() const { return name_; }
  QLineEdit* scalesField() const { return scales_; }

 private:
  QLineEdit* number_;
  QLineEdit* name_;
  QLineEdit* scales_;
};

/// The scales of a department, and adding, changing and removing them
/// through the scale dialog. Changing a master passes its connection on
/// to its slaves.
class CPropDepartmentConfiguration : public VexoPage {
  Q_OBJECT

 public:
  CPropDepartmentConfiguration(VexoContext& context, QWidget* parent);
  void reload() override;
  void storeChanged() override { reload(); }

  QTableWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }

 private slots:
  void rowChosen();
  void addScale();
  void editScale();
  void deleteScale();

 private:
  void changed(int selected);
  void updateSlaves(const CScale& master);

  QTableWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  int selected_ = 0;
};

}  // namespace configurator
