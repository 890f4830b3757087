/*
 * Edits the header lines of a scale's receipt text, which are loaded, checked and stored together.
 * Unlike the footer, the records for the scale are built from the stored text and not from the
 * fields.
 */
#include "configurator/gui/pages/scale/prop_scale_receipt_header.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

CPropScaleReceiptHeader::CPropScaleReceiptHeader(VexoContext& context, QWidget* parent)
    : ScaleTextPage(context, parent) {
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i] = new QLineEdit(this);
    // Longer lines can be typed, and are refused when stored.
    lines_[i]->setMaxLength(45);
    // The ampersand ends up before the number, so the first label becomes "Line &1:" and Alt+1
    // leads to its field.
    form->addRow(tr("Line &%1:").arg(i + 1), lines_[i]);
  }
  layOut(form);
  connect(storeButton(), &QPushButton::clicked, this, &CPropScaleReceiptHeader::storeLines);
}

void CPropScaleReceiptHeader::reload() {
  CReceiptText text = receiptText();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setText(QString::fromStdString(text.header[i]));
  }
}

bool CPropScaleReceiptHeader::storeLines() {
  CReceiptText text = receiptText();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i]->text().size() > kLongestStored) {
      // One failure, one message: why, and that nothing was stored.
      context().prompts.showMessage(vexoString(158) + "\n" + vexoString(159), false);
      return false;
    }
    text.header[i] = lines_[i]->text().toStdString();
  }
  keepReceiptText(text);
  return true;
}

void CPropScaleReceiptHeader::writeRecords(CEngineInputFile& input) {
  CReceiptText text = receiptText();
  input.write("W", "HEADER",
              {std::to_string(number()), text.header[0], text.header[1], text.header[2]});
}

}  // namespace configurator
