/*
 * Offers the names of a scale's PLUs that have no key and, on OK, looks the entered name up in the
 * store again to fill found_. The dialog stays open when either step fails.
 */
#include "configurator/gui/dialogs/plu_search_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/dialogs/dialog_forms.h"

namespace configurator {

PluSearchDialog::PluSearchDialog(int scale, VexoContext& context, QWidget* parent)
    : QDialog(parent), scale_(scale), context_(context), names_(new QComboBox(this)) {
  setWindowTitle(tr("Find a PLU"));
  makeTypeable(*names_);
  for (const CPluPreset& preset : context.data.pluPresets(scale)) {
    if (!preset.key) names_->addItem(QString::fromStdString(preset.pluName));
  }
  names_->setCurrentIndex(-1);
  auto* form = new QFormLayout(this);
  form->addRow(tr("PLU &name:"), names_);
  form->addRow(okCancelButtons(this));
}

void PluSearchDialog::accept() {
  QString name = names_->currentText();
  // The whole name must match, capitals included; a beginning is not enough.
  if (names_->findText(name) < 0) {
    context_.prompts.showMessage(vexoString(144), false);
    return;
  }
  // The list dates from construction, so the record is read afresh. Of several PLUs with the same
  // name, the first one wins.
  for (const CPluPreset& preset : context_.data.pluPresets(scale_)) {
    if (!preset.key && QString::fromStdString(preset.pluName) == name) {
      found_ = preset;
      QDialog::accept();
      return;
    }
  }
  context_.prompts.showMessage(vexoString(143), false);
}

}  // namespace configurator
