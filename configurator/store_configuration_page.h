#pragma once

#include "configurator/vexo_page.h"

class QPushButton;
class QTableWidget;

namespace configurator {

/// The store's departments: a list of number and name, and adding,
/// deleting and renaming through the department dialog.
class CPropStoreConfiguration : public VexoPage {
  Q_OBJECT

 public:
  CPropStoreConfiguration(VexoContext& context, QWidget* parent);
  void reload() override;
  void storeChanged() override { reload(); }

  QTableWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }

 private slots:
  void rowChosen();
  void addDepartment();
  void deleteDepartment();
  void editDepartment();

 private:
  void changed(int selected);

  QTableWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  int selected_ = 0;
};

}  // namespace configurator
