/*
 * Lists the store's departments and changes them through the department dialog. A cancelled dialog
 * leaves the data alone. An accepted one changes the shop data, gives a message if that is
 * refused, and then refreshes the list and tells the store, as other pages may depend on the
 * departments.
 */
#include "configurator/gui/pages/store/prop_store_configuration.h"

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/department_dialog.h"

namespace configurator {

CPropStoreConfiguration::CPropStoreConfiguration(VexoContext& context, QWidget* parent)
    : RecordListPage(context, parent, {{vexoString(160), 60}, {vexoString(161), 421}},
                     tr("Departments")) {
  reload();
}

std::vector<RecordRow> CPropStoreConfiguration::rows() const {
  // The number's text depends on the store's departmentSize, which is why storeChanged() rebuilds
  // the list. The row itself carries the plain number.
  int size = context().data.store().departmentSize;
  std::vector<RecordRow> rows;
  for (const CDepartment& department : context().data.departments()) {
    rows.push_back(
        {department.number,
         {departmentNumberText(department.number, size), QString::fromStdString(department.name)}});
  }
  return rows;
}

void CPropStoreConfiguration::addRecord() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Add, context().data, this);
  if (!context().prompts.runDialog(dialog)) return;
  if (!context().data.addDepartment({dialog.number(), dialog.name()})) {
    context().prompts.showMessage(vexoString(109), true);
  }
  showChosenAndTellTheStore(dialog.number());
}

void CPropStoreConfiguration::deleteRecord() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Delete, context().data, this);
  // Presets the dialog to the selected row; the number acted on is read back from the dialog.
  dialog.choose(selected());
  if (!context().prompts.runDialog(dialog)) return;
  if (!context().data.removeDepartment(dialog.number())) {
    context().prompts.showMessage(vexoString(108), false);
  }
  showChosenAndTellTheStore(selected());
}

void CPropStoreConfiguration::editRecord() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Edit, context().data, this);
  dialog.choose(selected());
  if (!context().prompts.runDialog(dialog)) return;
  // The new name is added only once the old record is gone, so one number cannot end up with two
  // departments.
  if (!context().data.removeDepartment(dialog.number())) {
    context().prompts.showMessage(vexoString(108), false);
  } else if (!context().data.addDepartment({dialog.number(), dialog.name()})) {
    context().prompts.showMessage(vexoString(109), false);
  }
  showChosenAndTellTheStore(dialog.number());
}

}  // namespace configurator
