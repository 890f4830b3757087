/*
 * Runs the dialog that picks a clerk number and a name. The constructor fills the number list
 * according to the mode, and from then on both choosing and typing a number lead to
 * numberChosen(), which looks up the name. accept() checks the input before it lets the dialog
 * close; the caller then reads number() and name(). The store is held by reference and must
 * outlive the dialog.
 */
#include "configurator/clerk_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <set>

#include "configurator/dialog_forms.h"
#include "configurator/vexo_strings.h"

namespace configurator {

ClerkDialog::ClerkDialog(Mode mode, const CStoreData& store,
                         std::function<void(const QString&)> showMessage, QWidget* parent)
    : QDialog(parent),
      data_(store),
      mode_(mode),
      showMessage_(std::move(showMessage)),
      number_(new QComboBox(this)),
      name_(new QLineEdit(this)) {
  setWindowTitle(vexoString(mode == Mode::Add ? 211 : mode == Mode::Delete ? 213 : 212));
  std::vector<CClerk> clerks = store.clerks();
  if (mode == Mode::Add) {
    std::set<int> used;
    for (const CClerk& clerk : clerks) used.insert(clerk.number);
    for (int number = 1; number <= kHighestNumber; ++number) {
      if (used.count(number) == 0) number_->addItem(QString::number(number));
    }
  } else {
    for (const CClerk& clerk : clerks) number_->addItem(QString::number(clerk.number));
  }
  makeTypeable(*number_);
  // Undoes the choice the combo box makes when its first item is added. The signals are connected
  // only afterwards, so none of this filling reaches numberChosen().
  number_->setCurrentIndex(-1);
  name_->setMaxLength(kLongestName);
  name_->setEnabled(mode != Mode::Delete);
  layOutNumberAndName(this, number_, name_);
  connect(number_, &QComboBox::currentIndexChanged, this, &ClerkDialog::numberChosen);
  connect(number_, &QComboBox::editTextChanged, this, &ClerkDialog::numberChosen);
}

void ClerkDialog::choose(int number) {
  int index = number_->findText(QString::number(number));
  if (index >= 0) number_->setCurrentIndex(index);
}

// Looks up the text, not the current index, since typed text need not have moved the index. The
// match is exact: "07" does not find "7".
int ClerkDialog::number() const {
  int index = number_->findText(number_->currentText().trimmed(), Qt::MatchExactly);
  return index < 0 ? 0 : number_->itemText(index).toInt();
}

std::string ClerkDialog::name() const { return name_->text().toStdString(); }

void ClerkDialog::accept() {
  if (name_->text().isEmpty() || number_->currentText().trimmed().isEmpty()) {
    showMessage_(vexoString(214));
    return;
  }
  if (number() == 0) {
    showMessage_(vexoString(215));
    return;
  }
  QDialog::accept();
}

void ClerkDialog::numberChosen() {
  // When adding, a change of number must not wipe the name already typed.
  if (mode_ == Mode::Add) return;
  std::optional<CClerk> clerk = data_.clerk(number());
  name_->setText(clerk ? QString::fromStdString(clerk->name) : QString());
}

}  // namespace configurator
