/*
 * Lays out the text pages, runs their send and replaces receipt texts in the shop data. A send has
 * a fixed order: the derived page keeps its texts, the store is saved, then the page writes its
 * records into the engine's input. A false from either of the first two steps ends it before any
 * engine run.
 */
#include "configurator/gui/pages/scale/scale_text_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "configurator/gui/pages/scale/scale_name.h"
#include "configurator/gui/send/engine_sender.h"

namespace configurator {

ScaleTextPage::ScaleTextPage(VexoContext& context, QWidget* parent) : VexoPage(context, parent) {}

void ScaleTextPage::layOut(QFormLayout* form) {
  store_ = new QPushButton(tr("Sto&re"), this);
  send_ = new QPushButton(tr("&Send"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(store_);
  buttons->addStretch();
  buttons->addWidget(send_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addStretch();
  connect(send_, &QPushButton::clicked, this, &ScaleTextPage::send);
}

void ScaleTextPage::send() {
  if (!keepForSend()) return;
  CEngineSender sender(context());
  if (!sender.saveFirst()) return;
  sender.send(this, scaleNameOf(context().data, number()), [this](CEngineInputFile& input) {
    writeRecords(input);
    return true;
  });
}

CReceiptText ScaleTextPage::receiptText() const {
  CReceiptText text = context().data.receiptText(number()).value_or(CReceiptText{});
  text.scale = number();
  return text;
}

// Removing first leaves one record per scale. The scale's number must be set, as receiptText()
// does.
void ScaleTextPage::keepReceiptText(const CReceiptText& text) {
  context().data.removeReceiptText(text.scale);
  context().data.addReceiptText(text);
}

}  // namespace configurator
