/*
 * Edits which PLU sits on which preset key of one scale. Every listed row is identified by its key
 * number, so selected() and showChosen deal in keys, while the data calls that clear a key take
 * the PLU. The dialogs only collect the choice; the changes after them are made here, followed by
 * a refill of the list. Sending combines the rows on show with key texts read from the data.
 */
#include "configurator/gui/pages/scale/prop_scale_preset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/gui/base/number_text.h"
#include "configurator/gui/base/record_list.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/copy_presets_dialog.h"
#include "configurator/gui/dialogs/preset_key_dialog.h"
#include "configurator/gui/dialogs/preset_picture.h"
#include "configurator/gui/pages/scale/scale_name.h"
#include "configurator/gui/send/engine_sender.h"

namespace configurator {

CPropScalePreset::CPropScalePreset(VexoContext& context, QWidget* parent)
    : RecordListPage(context, parent,
                     {{vexoString(152), 60},
                      {vexoString(153), 60},
                      {vexoString(154), 165},
                      {vexoString(155), 165}},
                     tr("Preset keys")),
      noPlus_(new QLabel(vexoString(240), this)),
      copy_(new QPushButton(tr("&Copy from..."), this)),
      send_(new QPushButton(tr("&Send"), this)),
      picture_(new QPushButton(tr("&Picture..."), this)) {
  noPlus_->setWordWrap(true);
  addBelowList(noPlus_);
  addListButton(copy_);
  addListButton(picture_);
  addSendButton(send_);
  connect(copy_, &QPushButton::clicked, this, &CPropScalePreset::copyPresets);
  connect(picture_, &QPushButton::clicked, this, &CPropScalePreset::showPicture);
  connect(send_, &QPushButton::clicked, this, &CPropScalePreset::send);
}

// Defined here because the header only declares CPresetPicture, and unique_ptr needs the complete
// type to delete it.
CPropScalePreset::~CPropScalePreset() = default;

void CPropScalePreset::reload() {
  RecordListPage::reload();
  // This counts PLUs without a key too, so the list can be empty while the note stays hidden.
  noPlus_->setVisible(context().data.pluPresets(number()).empty());
}

std::vector<RecordRow> CPropScalePreset::rows() const {
  std::vector<RecordRow> rows;
  for (const CPluPreset& preset : context().data.pluPresets(number())) {
    // A PLU the scale knows but has on no key gets no row.
    if (!preset.key) continue;
    rows.push_back({*preset.key,
                    {presetKeyText(*preset.key), numberText(preset.plu, 4),
                     QString::fromStdString(preset.pluName),
                     preset.keyText.empty() ? "-" : QString::fromStdString(preset.keyText)}});
  }
  return rows;
}

void CPropScalePreset::addRecord() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Add, number(), context(), this);
  // Keys stored with "store and next" stay even when the dialog is cancelled.
  if (!context().prompts.runDialog(dialog)) {
    reload();
    return;
  }
  context().data.setPresetKey(number(), dialog.plu(), dialog.key(), dialog.keyText());
  showChosen(dialog.key());
}

void CPropScalePreset::editRecord() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Edit, number(), context(), this);
  dialog.chooseKey(selected());
  if (!context().prompts.runDialog(dialog)) {
    reload();
    return;
  }
  for (const CPluPreset& preset : context().data.pluPresets(number())) {
    // Frees the key before it is given out again. If key 5 goes from PLU 100 to PLU 200, PLU 100
    // is cleared here so that it does not keep key 5 as well. A PLU without a key never matches.
    if (preset.key == dialog.key()) context().data.clearPresetKey(number(), preset.plu);
  }
  context().data.setPresetKey(number(), dialog.plu(), dialog.key(), dialog.keyText());
  showChosen(dialog.key());
}

void CPropScalePreset::deleteRecord() {
  PresetKeyDialog dialog(PresetKeyDialog::Mode::Delete, number(), context(), this);
  dialog.chooseKey(selected());
  if (!context().prompts.runDialog(dialog)) return;
  context().data.clearPresetKey(number(), dialog.plu());
  reload();
}

void CPropScalePreset::copyPresets() {
  CopyPresetsDialog dialog(number(), context().data, this);
  // Accepting the dialog with no scale chosen changes nothing, just as cancelling does.
  if (!context().prompts.runDialog(dialog) || !dialog.chosen()) return;
  int from = *dialog.chosen();
  // Goes through the PLUs this scale knows, so PLUs known only to the other scale are not taken
  // over. A PLU on key 3 here that has no key there ends up without one, because it is cleared
  // before the lookup.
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
  // The old window is closed first, so pictureWindow() is null when no new picture can be opened.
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
  CEngineSender sender(context());
  if (!sender.saveFirst()) return;
  std::string scale = std::to_string(number());
  int keys = context().data.scale(number()).value_or(CScale{}).presetKeys;
  // The function refers to the local scale and keys, so it has to run before this method returns.
  sender.send(this, scaleNameOf(context().data, number()), [&](CEngineInputFile& input) {
    // Clears by key number, whether or not a PLU is on the key: a scale with 3 preset keys gets D
    // records for 1, 2 and 3 ahead of the first W record. Keys that were emptied here are thus
    // emptied on the scale too.
    for (int key = 1; key <= keys; ++key) {
      input.write("D", "PRESET", {scale, presetKeyText(key).toStdString()});
    }
    for (int row = 0; row < list()->rowCount(); ++row) {
      // Column 1 holds the PLU number as text. The key text comes from the data instead of column
      // 3, which shows a dash for an empty one. A row whose PLU is no longer in the data is
      // skipped.
      std::optional<CPluPreset> preset =
          context().data.pluPreset(number(), list()->item(row, 1)->text().toInt());
      if (!preset) continue;
      input.write("W", "PRESET",
                  {scale, std::to_string(preset->plu), list()->item(row, 0)->text().toStdString(),
                   preset->keyText});
    }
    return true;
  });
}

}  // namespace configurator
