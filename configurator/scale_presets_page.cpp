/*
 * Shows which PLU lies on which preset key of one scale, and changes, copies and sends these
 * assignments. The list is rebuilt from the store data by reload() after a change; the dialogs
 * only deliver a choice, and the slots here apply it, except for keys the add dialog stores by
 * itself. selectedKey_ links the parts: rowChosen() sets it from the list, the edit and delete
 * dialogs start from it, and reload() passes it on when the list is filled again. Changes stay in
 * memory until send() saves the files, after which it writes the keys from the rows of the list.
 */
#include "configurator/scale_presets_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/engine_sender.h"
#include "configurator/number_text.h"
#include "configurator/preset_dialogs.h"
#include "configurator/preset_picture.h"
#include "configurator/record_list.h"
#include "configurator/scale_pages.h"
#include "configurator/vexo_strings.h"

namespace configurator {

CPropScalePreset::CPropScalePreset(VexoContext& context, QWidget* parent)
    : VexoPage(context, parent),
      list_(makeRecordList({{vexoString(152), 60},
                            {vexoString(153), 60},
                            {vexoString(154), 165},
                            {vexoString(155), 165}},
                           this)),
      noPlus_(new QLabel(vexoString(240), this)),
      add_(new QPushButton(tr("&Add..."), this)),
      edit_(new QPushButton(tr("&Edit..."), this)),
      delete_(new QPushButton(tr("&Delete..."), this)),
      copy_(new QPushButton(tr("&Copy from..."), this)),
      send_(new QPushButton(tr("&Send"), this)),
      picture_(new QPushButton(tr("&Picture..."), this)) {
  list_->setAccessibleName(tr("Preset keys"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {add_, edit_, delete_, copy_, picture_}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(send_);
  auto* layout = new QVBoxLayout(this);
  noPlus_->setWordWrap(true);
  layout->addWidget(list_);
  layout->addWidget(noPlus_);
  layout->addLayout(buttons);
  connect(list_, &QTableWidget::itemSelectionChanged, this, &CPropScalePreset::rowChosen);
  connect(add_, &QPushButton::clicked, this, &CPropScalePreset::addKey);
  connect(edit_, &QPushButton::clicked, this, &CPropScalePreset::editKey);
  connect(delete_, &QPushButton::clicked, this, &CPropScalePreset::deleteKey);
  connect(copy_, &QPushButton::clicked, this, &CPropScalePreset::copyPresets);
  connect(picture_, &QPushButton::clicked, this, &CPropScalePreset::showPicture);
  connect(send_, &QPushButton::clicked, this, &CPropScalePreset::send);
}

// Defined here, where CPresetPicture is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete the window. The member is destroyed before the QWidget
// base deletes its children, so the window is not deleted twice.
CPropScalePreset::~CPropScalePreset() = default;

void CPropScalePreset::reload() {
  std::vector<RecordRow> rows;
  for (const CPluPreset& preset : context().data.pluPresets(number())) {
    // PLUs the scale knows but that lie on no key are left out of the list.
    if (!preset.key) continue;
    // The key number identifies the row and is what chosenRecord() gives back. PLU 12 on key 3 is
    // shown as "003" and "0012"; an empty key text is shown as "-".
    rows.push_back({*preset.key,
                    {presetKeyText(*preset.key), numberText(preset.plu, 4),
                     QString::fromStdString(preset.pluName),
                     preset.keyText.empty() ? "-" : QString::fromStdString(preset.keyText)}});
  }
  fillRecordList(*list_, rows, selectedKey_);
  // Asks for PLUs, not for rows: a scale that has PLUs but no key in use shows an empty list
  // without the note.
  noPlus_->setVisible(context().data.pluPresets(number()).empty());
  // Called directly so that the buttons and selectedKey_ match the new list even if filling it
  // raised no selection signal.
  rowChosen();
}

// With no row chosen, Edit and Delete are disabled but selectedKey_ keeps its last value, so the
// key is still remembered while the list is being refilled.
void CPropScalePreset::rowChosen() {
  std::optional<int> chosen = chosenRecord(*list_);
  if (chosen) selectedKey_ = *chosen;
  edit_->setEnabled(chosen.has_value());
  delete_->setEnabled(chosen.has_value());
}

void CPropScalePreset::addKey() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, number(), context(), this);
  if (context().prompts.runDialog(dialog)) {
    context().data.setPresetKey(number(), dialog.plu(), dialog.key(), dialog.keyText());
    selectedKey_ = dialog.key();
  }
  // Keys stored with "store and next" stay even when the dialog is cancelled.
  reload();
}

// Puts the chosen PLU on the key after taking off whatever lay there. The list is also rebuilt on
// cancel.
void CPropScalePreset::editKey() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Edit, number(), context(), this);
  dialog.chooseKey(selectedKey_);
  if (!context().prompts.runDialog(dialog)) {
    reload();
    return;
  }
  // Frees the key first so that two PLUs do not end up on it: changing key 5 from PLU 1001 to 1002
  // clears 1001, then sets 1002. A PLU without a key has an empty optional, which never equals a
  // key number. If the PLU stays the same, it is cleared and set again with the new text.
  for (const CPluPreset& preset : context().data.pluPresets(number())) {
    if (preset.key == dialog.key()) context().data.clearPresetKey(number(), preset.plu);
  }
  context().data.setPresetKey(number(), dialog.plu(), dialog.key(), dialog.keyText());
  selectedKey_ = dialog.key();
  reload();
}

// Clears by PLU, not by key: chooseKey() selects the key and dialog.plu() names the PLU to take
// off it. The PLU itself remains known to the scale.
void CPropScalePreset::deleteKey() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Delete, number(), context(), this);
  dialog.chooseKey(selectedKey_);
  if (!context().prompts.runDialog(dialog)) return;
  context().data.clearPresetKey(number(), dialog.plu());
  reload();
}

// Goes through this scale's own PLUs, so a PLU that only the other scale knows is not brought
// over. If 1001 is on key 5 here and 7 there, it ends on 7; if 1002 has no key there, it loses the
// one it had here.
void CPropScalePreset::copyPresets() {
  CopyPresetsDialog dialog(number(), context().data, this);
  if (!context().prompts.runDialog(dialog) || !dialog.chosen()) return;
  int from = *dialog.chosen();
  for (const CPluPreset& preset : context().data.pluPresets(number())) {
    context().data.clearPresetKey(number(), preset.plu);
    std::optional<CPluPreset> there = context().data.pluPreset(from, preset.plu);
    if (there && there->key) {
      context().data.setPresetKey(number(), preset.plu, *there->key, there->keyText);
    }
  }
  reload();
}

void CPropScalePreset::showPicture() {
  // Drops a picture already open before the new one is looked up, so at most one exists and a
  // failed open leaves pictureWindow() null.
  pictureWindow_.reset();
  CScale scale = context().data.scale(number()).value_or(CScale{});
  pictureWindow_ =
      CPresetPicture::open(presetPicturePath(context().programDirectory, scale.typeName,
                                             scale.presetKeys, scale.presetMap),
                           this);
  if (!pictureWindow_) {
    context().prompts.showMessage(vexoString(145), false);
    return;
  }
  pictureWindow_->show();
}

void CPropScalePreset::send() {
  if (!context().saveAll()) {
    context().prompts.showMessage(vexoString(162), false);
    return;
  }
  std::string scale = std::to_string(number());
  int keys = context().data.scale(number()).value_or(CScale{}).presetKeys;
  CEngineSender(context()).send(
      this, scaleNameOf(context().data, number()), [&](CEngineInputFile& input) {
        // A D record is written for each key the scale has, used or not, before the first W
        // record. A scale with 3 keys gets 001, 002 and 003.
        for (int key = 1; key <= keys; ++key) {
          input.write("D", "PRESET", {scale, presetKeyText(key).toStdString()});
        }
        for (int row = 0; row < list_->rowCount(); ++row) {
          // The row supplies the PLU and key, the store supplies the key text, because the list
          // shows "-" for an empty one. toInt() reads base 10, so "0012" is PLU 12 despite the
          // zeros. The PLU is sent without padding, the key with its three figures.
          std::optional<CPluPreset> preset =
              context().data.pluPreset(number(), list_->item(row, 1)->text().toInt());
          if (!preset) continue;
          input.write("W", "PRESET",
                      {scale, std::to_string(preset->plu),
                       list_->item(row, 0)->text().toStdString(), preset->keyText});
        }
        return true;
      });
}

}  // namespace configurator
