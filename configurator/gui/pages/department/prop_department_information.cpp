/*
 * Shows a department's number, name and count of owned scales in read-only fields, which reload
 * fills from the store data for the page's current number.
 */
#include "configurator/gui/pages/department/prop_department_information.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "configurator/gui/base/number_text.h"

namespace configurator {

namespace {

// The parent owns the field. Read-only rather than disabled, so its text can still be selected and
// copied.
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

// A number without a department still shows, with an empty name. A scale that serves this
// department but has another one first is not counted.
void CPropDepartmentInformation::reload() {
  std::optional<CDepartment> department = context().data.department(number());
  number_->setText(numberText(number(), 2));
  name_->setText(department ? QString::fromStdString(department->name) : QString());
  scales_->setText(QString::number(context().data.countScalesOwnedBy(number())));
}

}  // namespace configurator
