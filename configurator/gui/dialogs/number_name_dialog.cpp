/*
 * Fills a number box to suit the mode and keeps the name in step with it. Every change of the
 * number goes to numberChosen(), which looks the name up in the records copied at construction.
 * number() turns the box's text back into a number, and accept() relies on its 0 for "none".
 */
#include "configurator/gui/dialogs/number_name_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <set>

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/dialog_forms.h"

namespace configurator {

NumberNameDialog::NumberNameDialog(Mode mode, const Form& form, std::vector<Record> records,
                                   QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      records_(std::move(records)),
      number_(new QComboBox(this)),
      name_(new QLineEdit(this)) {
  setWindowTitle(vexoString(form.titles[static_cast<std::size_t>(mode)]));
  if (mode == Mode::Add) {
    std::set<int> used;
    for (const Record& record : records_) used.insert(record.number);
    // With a highest number of 5 and 2 and 4 in use, this offers 1, 3 and 5.
    for (int number = 1; number <= form.highestNumber; ++number) {
      if (used.count(number) == 0) number_->addItem(numberText(number, form.figures), number);
    }
  } else {
    for (const Record& record : records_) {
      number_->addItem(numberText(record.number, form.figures), record.number);
    }
  }
  if (form.typeable) makeTypeable(*number_);
  // Adding entries makes the first one current; this takes that back so that the user has to
  // choose.
  number_->setCurrentIndex(-1);
  name_->setMaxLength(form.longestName);
  name_->setEnabled(mode != Mode::Delete);
  layOutNumberAndName(this, number_, name_);
  connect(number_, &QComboBox::currentIndexChanged, this, &NumberNameDialog::numberChosen);
  if (form.typeable) {
    // Typing does not move the current index, so typed text is followed separately.
    connect(number_, &QComboBox::editTextChanged, this, &NumberNameDialog::numberChosen);
  }
}

void NumberNameDialog::choose(int number) {
  int index = number_->findData(number);
  if (index >= 0) number_->setCurrentIndex(index);
}

int NumberNameDialog::number() const {
  int index = number_->findText(number_->currentText().trimmed(), Qt::MatchExactly);
  return index < 0 ? 0 : number_->itemData(index).toInt();
}

std::string NumberNameDialog::name() const { return name_->text().toStdString(); }

void NumberNameDialog::accept() {
  if (number() == 0 || name_->text().isEmpty()) return;
  QDialog::accept();
}

void NumberNameDialog::numberChosen() {
  // A name being entered for a new record must survive a change of its number.
  if (mode_ == Mode::Add) return;
  int chosen = number();
  for (const Record& record : records_) {
    if (record.number == chosen) {
      name_->setText(QString::fromStdString(record.name));
      return;
    }
  }
  name_->clear();
}

}  // namespace configurator
