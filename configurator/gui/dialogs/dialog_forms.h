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

/// Makes `box` one the user may type into, whose text stays as typed: no
/// inline completion to another entry, nothing typed added to the list. The
/// dialog checks the text as typed.
void makeTypeable(QComboBox& box);

}  // namespace configurator
