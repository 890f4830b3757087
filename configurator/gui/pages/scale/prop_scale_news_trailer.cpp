/*
 * Edits a scale's news one line at a time through a single text field. texts_ holds a working copy
 * of the lines, and shownLine_ tells which of them the field belongs to. Leaving the field updates
 * the copy; choosing another line, pressing the store button or sending also writes the whole copy
 * to the data.
 */
#include "configurator/gui/pages/scale/prop_scale_news_trailer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace configurator {

CPropScaleNewsTrailer::CPropScaleNewsTrailer(VexoContext& context, QWidget* parent)
    : ScaleTextPage(context, parent), lineBox_(new QComboBox(this)), text_(new QLineEdit(this)) {
  for (int line = 1; line <= kLines; ++line) lineBox_->addItem(QString::number(line), line);
  text_->setMaxLength(kLongest);
  auto* form = new QFormLayout;
  form->addRow(tr("&Line:"), lineBox_);
  form->addRow(tr("&Text:"), text_);
  layOut(form);
  connect(lineBox_, &QComboBox::currentIndexChanged, this, &CPropScaleNewsTrailer::lineChosen);
  connect(text_, &QLineEdit::editingFinished, this, &CPropScaleNewsTrailer::keepText);
  connect(storeButton(), &QPushButton::clicked, this, &CPropScaleNewsTrailer::storeLines);
}

void CPropScaleNewsTrailer::reload() {
  texts_ = {};
  for (const CNewsLine& line : context().data.newsLines(number())) {
    if (line.line >= 1 && line.line <= kLines) texts_[line.line - 1] = line.text;
  }
  QSignalBlocker quiet(lineBox_);
  lineBox_->setCurrentIndex(0);
  shownLine_ = 0;
  text_->setText(QString::fromStdString(texts_[0]));
}

void CPropScaleNewsTrailer::lineChosen(int index) {
  // Text typed for the line shown is stored before another line is shown,
  // however the line was changed.
  storeLines();
  shownLine_ = index;
  if (index >= 0) text_->setText(QString::fromStdString(texts_[index]));
}

void CPropScaleNewsTrailer::keepText() {
  // The line the text is shown for: the box may show the next one already.
  if (shownLine_ >= 0 && shownLine_ < kLines) {
    texts_[static_cast<std::size_t>(shownLine_)] = text_->text().toStdString();
  }
}

void CPropScaleNewsTrailer::storeLines() {
  keepText();
  context().data.removeNewsLines(number());
  for (int line = 1; line <= kLines; ++line) {
    // The old lines are removed first and empty ones are not added, so clearing a text deletes its
    // line.
    if (!texts_[line - 1].empty()) context().data.addNewsLine({number(), line, texts_[line - 1]});
  }
}

bool CPropScaleNewsTrailer::keepForSend() {
  storeLines();
  return true;
}

void CPropScaleNewsTrailer::writeRecords(CEngineInputFile& input) {
  std::string scale = std::to_string(number());
  input.write("D", "SCROLLTEXT", {scale});
  // Reads the stored lines, not texts_, so storeLines must have run before; keepForSend does that.
  for (const CNewsLine& line : context().data.newsLines(number())) {
    input.write("W", "SCROLLTEXT", {scale, std::to_string(line.line), line.text});
  }
}

}  // namespace configurator
