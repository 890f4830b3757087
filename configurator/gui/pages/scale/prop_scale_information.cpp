#include "configurator/gui/pages/scale/prop_scale_information.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "configurator/gui/base/number_text.h"

namespace configurator {

CPropScaleInformation::CPropScaleInformation(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent) {
  const std::array<QString, 5> labels = {tr("Type:"), tr("Role:"), tr("Master:"),
                                         tr("Preset keys:"), tr("Name:")};
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = new QLineEdit(this);
    fields_[i]->setReadOnly(true);
    form->addRow(labels[i], fields_[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
}

void CPropScaleInformation::reload() {
  CScale scale = context().data.scale(number()).value_or(CScale{});
  QString master = "-";
  if (scale.master != 0) {
    CScale held = context().data.scale(scale.master).value_or(CScale{});
    std::string first = held.parameters.empty() ? "" : held.parameters.front();
    master = QString::fromStdString(held.name + " - " + first);
  }
  fields_[0]->setText(QString::fromStdString(scale.typeName));
  fields_[1]->setText(scale.master == 0 ? tr("Master") : tr("Slave"));
  fields_[2]->setText(master);
  fields_[3]->setText(numberText(scale.presetKeys, 2));
  fields_[4]->setText(QString::fromStdString(scale.name));
}

}  // namespace configurator
