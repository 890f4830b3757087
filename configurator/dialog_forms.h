#pragma once

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;

namespace configurator {

/// OK and Cancel for `dialog`, tied to its accept and reject.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

/// The form of the dialogs that pick a record by number and name it: the
/// number, the name, OK and Cancel.
void layOutNumberAndName(QDialog* dialog, QComboBox* number, QLineEdit* name);

}  // namespace configurator
