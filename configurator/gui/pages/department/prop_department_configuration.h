#pragma once

#include "configurator/gui/pages/record_list_page.h"

namespace configurator {

/// The scales of a department, and adding, changing and removing them
/// through the scale dialog. Changing a master passes its connection on
/// to its slaves. Only a system operator or the service changes a scale.
class CPropDepartmentConfiguration final : public RecordListPage {
  Q_OBJECT

 public:
  CPropDepartmentConfiguration(VexoContext& context, QWidget* parent);
  void storeChanged() override { reload(); }

 private:
  std::vector<RecordRow> rows() const override;
  void addRecord() override;
  void editRecord() override;
  void deleteRecord() override;
  bool mayChange() const override { return context().elevated(); }
  void updateSlaves(const CScale& master);
};

}  // namespace configurator
