/*
 * Two pages about one department: the first only shows it, the second lists its scales and edits
 * them through CScaleDialog. Adding, changing and deleting follow one path: run the dialog, stop
 * if it is cancelled, apply its scale to the store data, then let changed() refill the list and
 * announce the change. A scale is changed by removing its record and adding the new one. The
 * number in selected_ carries the chosen row from one refill to the next.
 */
#include "configurator/department_pages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/data/scale_rules.h"
#include "configurator/number_text.h"
#include "configurator/record_list.h"
#include "configurator/scale_dialog.h"
#include "configurator/vexo_strings.h"

namespace configurator {

namespace {

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* shownField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setReadOnly(true);
  return field;
}

}  // namespace

CPropDepartmentInformation::CPropDepartmentInformation(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      number_(shownField(this)),
      name_(shownField(this)),
      scales_(shownField(this)) {
  auto* form = new QFormLayout;
  form->addRow(tr("Number:"), number_);
  form->addRow(tr("Name:"), name_);
  form->addRow(tr("Scales of its own:"), scales_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
}

void CPropDepartmentInformation::reload() {
  // The store may not hold the department; the page then shows its number with an empty name.
  std::optional<CDepartment> department = context().data.department(number());
  number_->setText(numberText(number(), 2));
  name_->setText(department ? QString::fromStdString(department->name) : QString());
  scales_->setText(QString::number(context().data.countScalesOwnedBy(number())));
}

CPropDepartmentConfiguration::CPropDepartmentConfiguration(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      list_(makeRecordList({{vexoString(196), 75},
                            {vexoString(146), 45},
                            {vexoString(147), 150},
                            {vexoString(148), 60},
                            {vexoString(149), 100},
                            {vexoString(150), 75}},
                           this)),
      add_(new QPushButton(tr("&Add..."), this)),
      edit_(new QPushButton(tr("&Edit..."), this)),
      delete_(new QPushButton(tr("&Delete..."), this)) {
  list_->setAccessibleName(tr("Scales of the department"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  connect(list_, &QTableWidget::itemSelectionChanged, this,
          &CPropDepartmentConfiguration::rowChosen);
  connect(add_, &QPushButton::clicked, this, &CPropDepartmentConfiguration::addScale);
  connect(edit_, &QPushButton::clicked, this, &CPropDepartmentConfiguration::editScale);
  connect(delete_, &QPushButton::clicked, this, &CPropDepartmentConfiguration::deleteScale);
}

void CPropDepartmentConfiguration::reload() {
  std::vector<CScaleType> types = context().data.scaleTypes();
  // A tag counts as a network one as soon as one scale type with that tag has the Network kind.
  auto isNetwork = [&types](const std::string& tag) {
    return std::any_of(types.begin(), types.end(), [&tag](const CScaleType& type) {
      return type.subDriverTag == tag && type.kind == ConnectionKind::Network;
    });
  };
  std::vector<RecordRow> rows;
  for (const CScale& scale : context().data.scalesOfDepartment(number())) {
    // A master with slave number 1 shows as "M1", a slave with number 3 as "S3".
    QString role = QString(scale.master == 0 ? "M%1" : "S%1").arg(scale.slaveNumber);
    // Only a network scale shows its first connection parameter; the others show string 115. The
    // test for empty parameters must come before front(), which needs at least one.
    QString address = isNetwork(scale.subDriverTag) && !scale.parameters.empty()
                          ? QString::fromStdString(scale.parameters.front())
                          : vexoString(115);
    // The cells must keep the order of the six columns set up in the constructor; the scale number
    // in front is the record's key, not a cell.
    rows.push_back(
        {scale.number,
         {QString::fromStdString(scale.subDriverTag), role, QString::fromStdString(scale.name),
          QString::fromStdString(scale.typeName), address, numberText(scale.presetKeys, 2)}});
  }
  fillRecordList(*list_, rows, selected_);
  // Called directly, so that the buttons are right whether or not the refill raised a selection
  // signal.
  rowChosen();
}

void CPropDepartmentConfiguration::rowChosen() {
  std::optional<int> chosen = chosenRecord(*list_);
  // With no row chosen the old number stays, so a selection lost during a refill does not make the
  // page forget its scale.
  if (chosen) selected_ = *chosen;
  bool may = chosen.has_value() && context().elevated();
  edit_->setEnabled(may);
  delete_->setEnabled(may);
}

void CPropDepartmentConfiguration::addScale() {
  CScaleDialog dialog(CScaleDialog::Mode::Add, number(), 0, context(), this);
  if (!context().prompts.runDialog(dialog)) return;
  // A scale taken from another department is stored again with this one.
  if (dialog.foreign()) context().data.removeScale(dialog.scale().number);
  context().data.addScale(dialog.scale());
  changed(dialog.scale().number);
}

void CPropDepartmentConfiguration::editScale() {
  CScaleDialog dialog(CScaleDialog::Mode::Edit, number(), selected_, context(), this);
  // A scale of another department is only shown here: nothing of it changes.
  if (!context().prompts.runDialog(dialog) || dialog.foreign()) return;
  context().data.removeScale(dialog.scale().number);
  context().data.addScale(dialog.scale());
  // Slaves keep their own copy of the connection parameters, so these must be derived again from
  // the changed master. For a scale that no other names as its master, this does nothing.
  updateSlaves(dialog.scale());
  changed(dialog.scale().number);
}

void CPropDepartmentConfiguration::deleteScale() {
  CScaleDialog dialog(CScaleDialog::Mode::Delete, number(), selected_, context(), this);
  if (!context().prompts.runDialog(dialog)) return;
  context().data.removeScale(dialog.scale().number);
  // A foreign scale only leaves this department.
  if (dialog.foreign()) context().data.addScale(dialog.scale());
  // Unless the scale was foreign, its record is gone by now and selected_ names a number no longer
  // stored. The buttons follow the row actually chosen, not this number.
  changed(selected_);
}

void CPropDepartmentConfiguration::updateSlaves(const CScale& master) {
  // `slave` is a copy, so it can be altered and is still whole after its record is removed.
  for (CScale slave : context().data.scales()) {
    if (slave.master != master.number) continue;
    slave.parameters = slaveParameters(slave, master);
    context().data.removeScale(slave.number);
    context().data.addScale(slave);
  }
}

void CPropDepartmentConfiguration::changed(int selected) {
  // Set before reload(), which passes it on to the refill; the others hear of the change once this
  // page is up to date.
  selected_ = selected;
  reload();
  context().storeChanged();
}

}  // namespace configurator
