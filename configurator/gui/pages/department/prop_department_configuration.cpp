/*
 * Lists the scales of one department and writes back to the store what the scale dialog returns.
 * Adding, changing and deleting each run a CScaleDialog through the context's prompts and end
 * there if it is not confirmed. The dialog works on its own copy of the scale, so the store
 * changes here: the stored scale is removed by number and the dialog's copy added where one is to
 * remain. The page and the store are told last, when the data is complete.
 */
#include "configurator/gui/pages/department/prop_department_configuration.h"

#include <algorithm>

#include "configurator/data/scale_rules.h"
#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/scale_dialog.h"

namespace configurator {

CPropDepartmentConfiguration::CPropDepartmentConfiguration(VexoContext& context, QWidget* parent)
    : RecordListPage(context, parent,
                     {{vexoString(196), 75},
                      {vexoString(146), 45},
                      {vexoString(147), 150},
                      {vexoString(148), 60},
                      {vexoString(149), 100},
                      {vexoString(150), 75}},
                     tr("Scales of the department")) {}

// A role is M or S with the slave number, so a master with slave number 1 reads M1 and a slave
// with 2 reads S2. The first parameter is an address only for network sub-drivers; for others, or
// without parameters, text 115 stands in its place.
std::vector<RecordRow> CPropDepartmentConfiguration::rows() const {
  std::vector<CScaleType> types = context().data.scaleTypes();
  auto isNetwork = [&types](const std::string& tag) {
    return std::any_of(types.begin(), types.end(), [&tag](const CScaleType& type) {
      return type.subDriverTag == tag && type.kind == ConnectionKind::Network;
    });
  };
  std::vector<RecordRow> rows;
  for (const CScale& scale : context().data.scalesOfDepartment(number())) {
    QString role = QString(scale.master == 0 ? "M%1" : "S%1").arg(scale.slaveNumber);
    QString address = isNetwork(scale.subDriverTag) && !scale.parameters.empty()
                          ? QString::fromStdString(scale.parameters.front())
                          : vexoString(115);
    rows.push_back(
        {scale.number,
         {QString::fromStdString(scale.subDriverTag), role, QString::fromStdString(scale.name),
          QString::fromStdString(scale.typeName), address, numberText(scale.presetKeys, 2)}});
  }
  return rows;
}

void CPropDepartmentConfiguration::addRecord() {
  CScaleDialog dialog(CScaleDialog::Mode::Add, number(), 0, context(), this);
  if (!context().prompts.runDialog(dialog)) return;
  // A scale taken from another department is stored again with this one.
  if (dialog.foreign()) context().data.removeScale(dialog.scale().number);
  // For scale 11 of department 1 added to department 2, the dialog's copy lists departments 1 and
  // 2, own department first.
  context().data.addScale(dialog.scale());
  showChosenAndTellTheStore(dialog.scale().number);
}

void CPropDepartmentConfiguration::editRecord() {
  CScaleDialog dialog(CScaleDialog::Mode::Edit, number(), selected(), context(), this);
  // A scale of another department is only shown here: nothing of it changes.
  if (!context().prompts.runDialog(dialog) || dialog.foreign()) return;
  context().data.removeScale(dialog.scale().number);
  context().data.addScale(dialog.scale());
  // Runs after the master is stored and before the change is told, so listeners find master and
  // slaves in agreement.
  updateSlaves(dialog.scale());
  showChosenAndTellTheStore(dialog.scale().number);
}

void CPropDepartmentConfiguration::deleteRecord() {
  CScaleDialog dialog(CScaleDialog::Mode::Delete, number(), selected(), context(), this);
  if (!context().prompts.runDialog(dialog)) return;
  context().data.removeScale(dialog.scale().number);
  // A foreign scale only leaves this department.
  if (dialog.foreign()) context().data.addScale(dialog.scale());
  showChosenAndTellTheStore(selected());
}

// Each slave gets its parameters from slaveParameters and is stored again under its own number. A
// serial slave keeps its port: when the master goes to 19200 baud, a slave on COM12 stays there
// and takes 19200.
void CPropDepartmentConfiguration::updateSlaves(const CScale& master) {
  for (CScale slave : context().data.scales()) {
    if (slave.master != master.number) continue;
    slave.parameters = slaveParameters(slave, master);
    context().data.removeScale(slave.number);
    context().data.addScale(slave);
  }
}

}  // namespace configurator
