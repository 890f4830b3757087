/*
 * Pairs a preset key of one scale with a PLU and a key text. Choosing a key loads the PLU it
 * holds, except when adding, and choosing a PLU puts its name in the key text. Lists are refilled
 * with signals blocked, so that these handlers do not run on half-filled boxes. checked() guards
 * both ways out: accept() only closes the dialog, while storeAndNext() writes to the store and
 * moves on.
 */
#include "configurator/gui/dialogs/preset_key_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/dialog_forms.h"
#include "configurator/gui/dialogs/plu_search_dialog.h"

namespace configurator {

namespace {

// The number has to come first, because plu() reads it back from there: PLU 12 named Apples
// becomes "0012 - Apples".
QString pluEntry(const CPluPreset& preset) {
  return numberText(preset.plu, 4) + " - " + QString::fromStdString(preset.pluName);
}

// The PLU with `key` on `scale`.
std::optional<CPluPreset> pluOnKey(const CStoreData& data, int scale, int key) {
  for (const CPluPreset& preset : data.pluPresets(scale)) {
    // A PLU without a key never equals a number, so it is passed over.
    if (preset.key == key) return preset;
  }
  return std::nullopt;
}

}  // namespace

PresetKeyDialog::PresetKeyDialog(Mode mode, int scale, VexoContext& context, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      scale_(scale),
      context_(context),
      key_(new QComboBox(this)),
      plu_(new QComboBox(this)),
      text_(new QLineEdit(this)),
      search_(new QPushButton(tr("&Search..."), this)),
      next_(new QPushButton(tr("Store and &next"), this)) {
  setWindowTitle(vexoString(mode == Mode::Add ? 129 : mode == Mode::Delete ? 128 : 130));
  makeTypeable(*plu_);
  fillKeys();
  // Zero means that no PLU is kept for a key, as no key is chosen yet.
  fillPlus(0);
  bool changing = mode != Mode::Delete;
  for (QWidget* control : std::initializer_list<QWidget*>{plu_, text_, search_, next_}) {
    control->setEnabled(changing);
  }
  auto* form = new QFormLayout;
  form->addRow(tr("&Key:"), key_);
  form->addRow(tr("&PLU:"), plu_);
  form->addRow(tr("Key &text:"), text_);
  auto* buttons = okCancelButtons(this);
  buttons->addButton(search_, QDialogButtonBox::ActionRole);
  buttons->addButton(next_, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(key_, &QComboBox::currentIndexChanged, this, &PresetKeyDialog::keyChosen);
  connect(plu_, &QComboBox::currentIndexChanged, this, &PresetKeyDialog::pluChosen);
  connect(search_, &QPushButton::clicked, this, &PresetKeyDialog::searchPlu);
  connect(next_, &QPushButton::clicked, this, &PresetKeyDialog::storeAndNext);
}

void PresetKeyDialog::fillKeys() {
  QSignalBlocker quiet(key_);
  key_->clear();
  std::set<int> used;
  for (const CPluPreset& preset : context_.data.pluPresets(scale_)) {
    if (preset.key) used.insert(*preset.key);
  }
  if (mode_ == Mode::Add) {
    int keys = context_.data.scale(scale_).value_or(CScale{}).presetKeys;
    for (int key = 1; key <= keys; ++key) {
      if (used.count(key) == 0) key_->addItem(presetKeyText(key), key);
    }
  } else {
    // The set gives the used keys in ascending order.
    for (int key : used) key_->addItem(presetKeyText(key), key);
  }
  // A new PLU goes on the first free key unless another is chosen.
  key_->setCurrentIndex(mode_ == Mode::Add && key_->count() > 0 ? 0 : -1);
}

void PresetKeyDialog::fillPlus(int keptPlu) {
  QSignalBlocker quiet(plu_);
  plu_->clear();
  for (const CPluPreset& preset : context_.data.pluPresets(scale_)) {
    // The PLU on the key being changed has a key itself, so without this exception it would be
    // missing from the list.
    if (!preset.key || preset.plu == keptPlu) plu_->addItem(pluEntry(preset), preset.plu);
  }
  plu_->setCurrentIndex(-1);
  plu_->setEditText({});
  // An empty list is no fault: the scale knows only the PLUs sent to it.
  plu_->lineEdit()->setPlaceholderText(plu_->count() == 0 ? vexoString(241) : QString());
}

void PresetKeyDialog::chooseKey(int key) {
  int index = key_->findData(key);
  if (index >= 0) key_->setCurrentIndex(index);
}

// Zero stands for no key chosen; the checks below rely on it.
int PresetKeyDialog::key() const {
  return key_->currentIndex() < 0 ? 0 : key_->currentData().toInt();
}

// "0012 - Apples" has four leading digits and gives 12; "Apples" has none, and the empty text
// converts to 0.
int PresetKeyDialog::plu() const {
  QString entry = plu_->currentText().trimmed();
  int figures = 0;
  while (figures < entry.size() && entry[figures].isDigit()) ++figures;
  return entry.left(figures).toInt();
}

std::string PresetKeyDialog::keyText() const { return text_->text().toStdString(); }

void PresetKeyDialog::keyChosen(int /*index*/) {
  if (mode_ == Mode::Add) return;
  std::optional<CPluPreset> held = pluOnKey(context_.data, scale_, key());
  // The list is rebuilt for each key, so the PLU of the key chosen before drops out and that of
  // this key comes in.
  if (mode_ == Mode::Edit) fillPlus(held ? held->plu : 0);
  if (!held) return;
  // Without the blocker pluChosen() would replace the stored key text with the PLU's name.
  QSignalBlocker quiet(plu_);
  plu_->setCurrentIndex(plu_->findData(held->plu));
  // When deleting, the list holds only PLUs without a key, so the held one is shown as plain text.
  if (plu_->currentIndex() < 0) plu_->setEditText(pluEntry(*held));
  text_->setText(QString::fromStdString(held->keyText.empty() ? held->pluName : held->keyText));
}

void PresetKeyDialog::pluChosen(int index) {
  if (index < 0) return;
  std::optional<CPluPreset> chosen = context_.data.pluPreset(scale_, plu_->itemData(index).toInt());
  if (chosen) text_->setText(QString::fromStdString(chosen->pluName));
}

void PresetKeyDialog::warn(int text) { context_.prompts.showMessage(vexoString(text), false); }

// This may change the boxes as well as check them: a PLU being typed is completed first. Deleting
// needs only a key.
bool PresetKeyDialog::checked() {
  if (mode_ == Mode::Delete) {
    if (key() != 0) return true;
    warn(132);
    return false;
  }
  QString typed = plu_->currentText();
  if (plu_->lineEdit()->hasFocus() && !typed.isEmpty()) {
    // What was typed is completed to the first PLU it begins.
    int index = plu_->findText(typed, Qt::MatchStartsWith);
    if (index >= 0) {
      plu_->setCurrentIndex(index);
      // Called directly because setCurrentIndex() sends no signal when the index was already this
      // one.
      pluChosen(index);
    }
  }
  if (key() == 0 || plu_->currentText().isEmpty() || text_->text().isEmpty()) {
    warn(132);
    return false;
  }
  if (plu_->findText(plu_->currentText(), Qt::MatchStartsWith) < 0 || plu() == 0) {
    warn(131);
    plu_->setFocus();
    return false;
  }
  return true;
}

// Nothing is stored here; the choice is left to be read through key(), plu() and keyText().
void PresetKeyDialog::accept() {
  if (checked()) QDialog::accept();
}

void PresetKeyDialog::storeAndNext() {
  if (!checked()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The key is freed first, or the PLU that held it and the new one would both claim it.
  if (std::optional<CPluPreset> held = pluOnKey(context_.data, scale_, key())) {
    context_.data.clearPresetKey(scale_, held->plu);
  }
  context_.data.setPresetKey(scale_, plu(), key(), keyText());
  QApplication::restoreOverrideCursor();
  // With free keys 3, 5 and 6 and key 5 just filled, next is 2; removing 5 moves 6 to index 1, and
  // the decrement follows it. When changing, no key is removed and next simply points one further.
  int next = key_->currentIndex() + 1;
  if (mode_ == Mode::Add) {
    // The key just filled is no longer free.
    key_->removeItem(key_->currentIndex());
    --next;
  }
  // plu() still needs the text, so this precedes the emptying. Removing the current entry may
  // select its neighbour and put that name in the key text, hence the clearing below.
  plu_->removeItem(plu_->findData(plu()));
  plu_->setCurrentIndex(-1);
  plu_->setEditText({});
  text_->clear();
  // This comes after the clearing because, when changing, it makes keyChosen() load the next key's
  // PLU and text. After the last key none is chosen.
  key_->setCurrentIndex(next < key_->count() ? next : -1);
  // The next key's PLU is what comes next.
  plu_->setFocus();
}

void PresetKeyDialog::searchPlu() {
  PluSearchDialog search(scale_, context_, this);
  // What was typed into the PLU box goes on in the search.
  if (plu_->currentIndex() < 0) search.nameBox()->setEditText(plu_->currentText().trimmed());
  if (!context_.prompts.runDialog(search) || !search.found()) return;
  plu_->setCurrentIndex(plu_->findData(search.found()->plu));
  // Set here as well, since choosing the PLU that is already current would not run pluChosen().
  text_->setText(QString::fromStdString(search.found()->pluName));
}

}  // namespace configurator
