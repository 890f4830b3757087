/*
 * Supplies the parts the small record dialogs share: the button row, the form for a number and a
 * name, and the typeable combo box.
 */
#include "configurator/gui/dialogs/dialog_forms.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace configurator {

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // QDialog::accept is virtual, so OK runs the check of a dialog that overrides it.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

void layOutNumberAndName(QDialog* dialog, QComboBox* number, QLineEdit* name) {
  auto* form = new QFormLayout(dialog);
  form->addRow(QDialog::tr("&Number:"), number);
  form->addRow(QDialog::tr("N&ame:"), name);
  form->addRow(okCancelButtons(dialog));
}

void makeTypeable(QComboBox& box) {
  // This creates the line edit and a default completer, so it has to come before the completer is
  // taken away.
  box.setEditable(true);
  box.setInsertPolicy(QComboBox::NoInsert);
  // The completer would turn "12" into "120" as it is typed.
  box.setCompleter(nullptr);
}

}  // namespace configurator
