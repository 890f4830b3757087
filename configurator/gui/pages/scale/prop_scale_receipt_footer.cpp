/*
 * Edits the footer line of a scale's receipt text. Storing is refused above a length limit, but
 * sending takes the line straight from the field, so the scale can get a footer that was not
 * stored.
 */
#include "configurator/gui/pages/scale/prop_scale_receipt_footer.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

CPropScaleReceiptFooter::CPropScaleReceiptFooter(VexoContext& context, QWidget* parent)
    : ScaleTextPage(context, parent), line_(new QLineEdit(this)) {
  line_->setMaxLength(45);
  auto* form = new QFormLayout;
  form->addRow(tr("&Footer:"), line_);
  layOut(form);
  connect(storeButton(), &QPushButton::clicked, this, &CPropScaleReceiptFooter::storeLine);
}

void CPropScaleReceiptFooter::reload() {
  line_->setText(QString::fromStdString(receiptText().footer));
}

bool CPropScaleReceiptFooter::storeLine() {
  // The field takes 45 characters but only 20 are stored: a footer of 21 brings both messages and
  // leaves the stored one unchanged.
  if (line_->text().size() > kLongestStored) {
    context().prompts.showMessage(vexoString(156), false);
    context().prompts.showMessage(vexoString(157), false);
    return false;
  }
  // Starts from the stored text so that the header lines in it are kept.
  CReceiptText text = receiptText();
  text.footer = line_->text().toStdString();
  keepReceiptText(text);
  return true;
}

bool CPropScaleReceiptFooter::keepForSend() {
  // A footer too long to keep is still sent as it stands: the scale's own
  // definitions say what it takes.
  storeLine();
  return true;
}

void CPropScaleReceiptFooter::writeRecords(CEngineInputFile& input) {
  input.write("W", "FOOTER", {std::to_string(number()), line_->text().toStdString()});
}

}  // namespace configurator
