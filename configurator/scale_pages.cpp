/*
 * Fills the pages of one scale from the store data and sends the edited texts to it. A page's
 * reload() copies the records of number() into its edits, its store slot writes the edits back
 * into memory, and its send() stores, saves the data files and only then hands CEngineSender a
 * callback that writes the records. Header and footer share one CReceiptText per scale, so each
 * page reads the whole record, changes its own part and puts it back. The news page has a single
 * edit for many lines and therefore works on copies in texts_.
 */
#include "configurator/scale_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "configurator/engine_sender.h"
#include "configurator/number_text.h"
#include "configurator/vexo_strings.h"

namespace configurator {

namespace {

// The layout returned has no owner yet; the caller must add it to the page's layout, which takes
// it over. The buttons remain children of the page.
QHBoxLayout* storeAndSend(QPushButton* store, QPushButton* send) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(store);
  buttons->addStretch();
  buttons->addWidget(send);
  return buttons;
}

// A scale without a record gets an empty one. The number is set here because a default record does
// not carry it, and keepReceiptText() removes and files by that number.
CReceiptText receiptTextOf(const CStoreData& data, int scale) {
  CReceiptText text = data.receiptText(scale).value_or(CReceiptText{});
  text.scale = scale;
  return text;
}

// Replaces the record by removing and adding. `text` must be complete, as nothing of the old
// record is merged in; start from receiptTextOf().
void keepReceiptText(CStoreData& data, const CReceiptText& text) {
  data.removeReceiptText(text.scale);
  data.addReceiptText(text);
}

}  // namespace

// A scale the store does not know is named by its number, so scale 7 becomes "7".
QString scaleNameOf(const CStoreData& data, int scale) {
  std::optional<CScale> found = data.scale(scale);
  return found ? QString::fromStdString(found->name) : QString::number(scale);
}

CPropScaleInformation::CPropScaleInformation(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent) {
  // The order here must match the indexes reload() writes to: labels[i] stands beside fields_[i].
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
  // Master number 0 means the scale is itself a master, shown as "-". Otherwise the master's name
  // and its first parameter are joined by " - "; the check for an empty list keeps front() from
  // being called on one.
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

CPropScaleReceiptHeader::CPropScaleReceiptHeader(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      store_(new QPushButton(tr("Sto&re"), this)),
      send_(new QPushButton(tr("&Send"), this)) {
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i] = new QLineEdit(this);
    // Longer lines can be typed, and are refused when stored.
    lines_[i]->setMaxLength(45);
    form->addRow(tr("Line &%1:").arg(i + 1), lines_[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(storeAndSend(store_, send_));
  layout->addStretch();
  connect(store_, &QPushButton::clicked, this, &CPropScaleReceiptHeader::storeLines);
  connect(send_, &QPushButton::clicked, this, &CPropScaleReceiptHeader::send);
}

// Discards what was typed and not stored, since the edits are overwritten from the record.
void CPropScaleReceiptHeader::reload() {
  CReceiptText text = receiptTextOf(context().data, number());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setText(QString::fromStdString(text.header[i]));
  }
}

// Works on a copy that is filed only after the last line has passed. With lines of 12, 41 and 5
// characters the second is refused and the store keeps all three old lines; 40 characters still
// pass.
bool CPropScaleReceiptHeader::storeLines() {
  CReceiptText text = receiptTextOf(context().data, number());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i]->text().size() > kLongestStored) {
      // One failure, one message: why, and that nothing was stored.
      context().prompts.showMessage(vexoString(158) + "\n" + vexoString(159), false);
      return false;
    }
    text.header[i] = lines_[i]->text().toStdString();
  }
  keepReceiptText(context().data, text);
  return true;
}

// Nothing is sent unless the lines could be stored and the files saved. If saving fails, the new
// lines still stay in the store data in memory.
void CPropScaleReceiptHeader::send() {
  if (!storeLines()) return;
  if (!context().saveAll()) {
    context().prompts.showMessage(vexoString(162), false);
    return;
  }
  // Read back from the store, so that what is sent is what was kept.
  CReceiptText text = receiptTextOf(context().data, number());
  CEngineSender(context()).send(
      this, scaleNameOf(context().data, number()), [&](CEngineInputFile& input) {
        input.write("W", "HEADER",
                    {std::to_string(number()), text.header[0], text.header[1], text.header[2]});
        return true;
      });
}

CPropScaleReceiptFooter::CPropScaleReceiptFooter(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      line_(new QLineEdit(this)),
      store_(new QPushButton(tr("Sto&re"), this)),
      send_(new QPushButton(tr("&Send"), this)) {
  // The edit takes up to 45 characters while storeLine() keeps at most 20, so a footer of 21 to 45
  // can be typed but not stored.
  line_->setMaxLength(45);
  auto* form = new QFormLayout;
  form->addRow(tr("&Footer:"), line_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(storeAndSend(store_, send_));
  layout->addStretch();
  connect(store_, &QPushButton::clicked, this, &CPropScaleReceiptFooter::storeLine);
  connect(send_, &QPushButton::clicked, this, &CPropScaleReceiptFooter::send);
}

void CPropScaleReceiptFooter::reload() {
  line_->setText(QString::fromStdString(receiptTextOf(context().data, number()).footer));
}

// The length is checked before the record is read, so a refusal leaves the old footer in place.
bool CPropScaleReceiptFooter::storeLine() {
  if (line_->text().size() > kLongestStored) {
    context().prompts.showMessage(vexoString(156), false);
    context().prompts.showMessage(vexoString(157), false);
    return false;
  }
  CReceiptText text = receiptTextOf(context().data, number());
  text.footer = line_->text().toStdString();
  keepReceiptText(context().data, text);
  return true;
}

void CPropScaleReceiptFooter::send() {
  // A footer too long to keep is still sent as it stands: the scale's own
  // definitions say what it takes.
  storeLine();
  if (!context().saveAll()) {
    context().prompts.showMessage(vexoString(162), false);
    return;
  }
  // Taken from the edit and not from the record: after a refused store of, say, 25 characters the
  // record still holds the older footer.
  std::string footer = line_->text().toStdString();
  CEngineSender(context()).send(this, scaleNameOf(context().data, number()),
                                [&](CEngineInputFile& input) {
                                  input.write("W", "FOOTER", {std::to_string(number()), footer});
                                  return true;
                                });
}

CPropScaleNewsTrailer::CPropScaleNewsTrailer(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      lineBox_(new QComboBox(this)),
      text_(new QLineEdit(this)),
      store_(new QPushButton(tr("Sto&re"), this)),
      send_(new QPushButton(tr("&Send"), this)) {
  for (int line = 1; line <= kLines; ++line) lineBox_->addItem(QString::number(line), line);
  text_->setMaxLength(kLongest);
  auto* form = new QFormLayout;
  form->addRow(tr("&Line:"), lineBox_);
  form->addRow(tr("&Text:"), text_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(storeAndSend(store_, send_));
  layout->addStretch();
  // Connected only after the box is filled: the first item added moves the index from -1 to 0,
  // which would otherwise run lineChosen() and store empty lines.
  connect(lineBox_, &QComboBox::currentIndexChanged, this, &CPropScaleNewsTrailer::lineChosen);
  connect(text_, &QLineEdit::editingFinished, this, &CPropScaleNewsTrailer::keepText);
  connect(store_, &QPushButton::clicked, this, &CPropScaleNewsTrailer::storeLines);
  connect(send_, &QPushButton::clicked, this, &CPropScaleNewsTrailer::send);
}

// Loads the scale's lines into texts_ and shows the first. The copies are emptied beforehand so
// that a line without a record does not keep the text of the scale shown before.
void CPropScaleNewsTrailer::reload() {
  texts_ = {};
  for (const CNewsLine& line : context().data.newsLines(number())) {
    // A record numbered outside 1 to kLines has no place in the array and is passed over.
    if (line.line >= 1 && line.line <= kLines) texts_[line.line - 1] = line.text;
  }
  // Without the blocker, going back from another line would run lineChosen(), and its storeLines()
  // would write the old text of the edit over the copies just loaded. As the slot does not run,
  // shownLine_ and the edit are set by hand below.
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
    if (!texts_[line - 1].empty()) context().data.addNewsLine({number(), line, texts_[line - 1]});
  }
}

void CPropScaleNewsTrailer::send() {
  storeLines();
  if (!context().saveAll()) {
    context().prompts.showMessage(vexoString(162), false);
    return;
  }
  std::string scale = std::to_string(number());
  std::vector<CNewsLine> lines = context().data.newsLines(number());
  CEngineSender(context()).send(
      this, scaleNameOf(context().data, number()), [&](CEngineInputFile& input) {
        // The D record for the scale goes ahead of its W records. With no texts stored it is the
        // only record written.
        input.write("D", "SCROLLTEXT", {scale});
        for (const CNewsLine& line : lines) {
          input.write("W", "SCROLLTEXT", {scale, std::to_string(line.line), line.text});
        }
        return true;
      });
}

}  // namespace configurator
