#pragma once

#include "configurator/gui/pages/record_list_page.h"

namespace configurator {

/// The store's departments: a list of number and name, and adding,
/// deleting and renaming through the department dialog.
class CPropStoreConfiguration final : public RecordListPage {
  Q_OBJECT

 public:
  CPropStoreConfiguration(VexoContext& context, QWidget* parent);
  void storeChanged() override { reload(); }

 private:
  std::vector<RecordRow> rows() const override;
  void addRecord() override;
  void editRecord() override;
  void deleteRecord() override;
};

}  // namespace configurator
