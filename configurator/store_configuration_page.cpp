/*
 * Shows the departments held in the shared store data as a list and lets the user change them
 * through a dialog. A button runs DepartmentDialog, applies the confirmed result to context().data
 * and ends in changed(), which refills the list and then notifies the context. The number in
 * selected_ outlives the refill, so the same department can be marked again; a cancelled dialog
 * leaves data and list alone.
 */
#include "configurator/store_configuration_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/department_dialog.h"
#include "configurator/record_list.h"
#include "configurator/vexo_strings.h"

namespace configurator {

CPropStoreConfiguration::CPropStoreConfiguration(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      list_(makeRecordList({{vexoString(160), 60}, {vexoString(161), 421}}, this)),
      add_(new QPushButton(tr("&Add..."), this)),
      edit_(new QPushButton(tr("&Edit..."), this)),
      delete_(new QPushButton(tr("&Delete..."), this)) {
  list_->setAccessibleName(tr("Departments"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  connect(list_, &QTableWidget::itemSelectionChanged, this, &CPropStoreConfiguration::rowChosen);
  connect(add_, &QPushButton::clicked, this, &CPropStoreConfiguration::addDepartment);
  connect(delete_, &QPushButton::clicked, this, &CPropStoreConfiguration::deleteDepartment);
  connect(edit_, &QPushButton::clicked, this, &CPropStoreConfiguration::editDepartment);
  // Runs last because it needs the list and the buttons. The qualified name fixes the call to this
  // class, which is as far as virtual dispatch reaches in a constructor.
  CPropStoreConfiguration::reload();
}

void CPropStoreConfiguration::reload() {
  int size = context().data.store().departmentSize;
  std::vector<RecordRow> rows;
  for (const CDepartment& department : context().data.departments()) {
    rows.push_back(
        {department.number,
         {departmentNumberText(department.number, size), QString::fromStdString(department.name)}});
  }
  fillRecordList(*list_, rows, selected_);
  // Called directly so that the buttons match the refilled list even if filling it raised no
  // selection signal.
  rowChosen();
}

void CPropStoreConfiguration::rowChosen() {
  std::optional<int> chosen = chosenRecord(*list_);
  // With no row chosen the old number is kept, while the two buttons that need a row are disabled.
  if (chosen) selected_ = *chosen;
  delete_->setEnabled(chosen.has_value());
  edit_->setEnabled(chosen.has_value());
}

void CPropStoreConfiguration::addDepartment() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Add, context().data, this);
  if (!context().prompts.runDialog(dialog)) return;
  if (!context().data.addDepartment({dialog.number(), dialog.name()})) {
    context().prompts.showMessage(vexoString(109), true);
  }
  changed(dialog.number());
}

void CPropStoreConfiguration::deleteDepartment() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Delete, context().data, this);
  dialog.choose(selected_);
  if (!context().prompts.runDialog(dialog)) return;
  if (!context().data.removeDepartment(dialog.number())) {
    context().prompts.showMessage(vexoString(108), false);
  }
  changed(selected_);
}

void CPropStoreConfiguration::editDepartment() {
  DepartmentDialog dialog(DepartmentDialog::Mode::Edit, context().data, this);
  dialog.choose(selected_);
  if (!context().prompts.runDialog(dialog)) return;
  // A rename is a removal followed by an addition under the dialog's number; the addition is tried
  // only when the removal succeeded.
  if (!context().data.removeDepartment(dialog.number())) {
    context().prompts.showMessage(vexoString(108), false);
  } else if (!context().data.addDepartment({dialog.number(), dialog.name()})) {
    context().prompts.showMessage(vexoString(109), false);
  }
  changed(dialog.number());
}

void CPropStoreConfiguration::changed(int selected) {
  // Must come before reload(), which passes selected_ on to fillRecordList.
  selected_ = selected;
  reload();
  context().storeChanged();
}

}  // namespace configurator
