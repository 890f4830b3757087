/*
 * Shows one scale's stored data in read-only fields, with the result of its last send below. The
 * fields are filled by reload alone, while the send text is also read from the journal file at
 * each show event, so it can be newer than the fields.
 */
#include "configurator/gui/pages/scale/prop_scale_information.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "configurator/data/scale_deliveries.h"
#include "configurator/gui/base/delivery_texts.h"
#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

CPropScaleInformation::CPropScaleInformation(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent), lastSend_(new QLabel(this)) {
  const std::array<QString, 5> labels = {tr("Type:"), tr("Role:"), tr("Master:"),
                                         tr("Preset keys:"), tr("Name:")};
  auto* form = new QFormLayout;
  // The labels and fields_ share an index, and reload fills the fields by the same positions, so
  // all three must change together.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = new QLineEdit(this);
    fields_[i]->setReadOnly(true);
    form->addRow(labels[i], fields_[i]);
  }
  lastSend_->setWordWrap(true);
  lastSend_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(lastSend_);
  layout->addStretch();
}

void CPropScaleInformation::reload() {
  // A number with no stored scale shows the values of a default CScale.
  CScale scale = context().data.scale(number()).value_or(CScale{});
  QString master = "-";
  // Master number 0 means the scale is a master itself: its role reads so and the master field
  // keeps the dash.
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
  showLastSend();
}

void CPropScaleInformation::showEvent(QShowEvent* event) {
  showLastSend();
  VexoPage::showEvent(event);
}

void CPropScaleInformation::showLastSend() {
  ScaleDeliveries deliveries;
  std::string error;
  if (!deliveries.read(ScaleDeliveries::fileIn(context().programDirectory), error)) {
    // An unreadable journal gives a fixed text in the label; the error string is not shown.
    lastSend_->setText(vexoString(249));
    return;
  }
  lastSend_->setText(lastSendText(deliveries.last(number())));
}

}  // namespace configurator
