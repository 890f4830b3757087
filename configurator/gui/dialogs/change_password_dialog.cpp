/*
 * Collects three hidden entries and leaves the judgement to CUserManager::changePassword. OK runs
 * the overridden accept(), which turns each outcome into a message and closes the dialog only when
 * the change is done; after the other outcomes the entries stay for another try.
 */
#include "configurator/gui/dialogs/change_password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

ChangePasswordDialog::ChangePasswordDialog(CUserManager& users, QWidget* parent)
    : QDialog(parent),
      users_(users),
      current_(new QLineEdit(this)),
      replacement_(new QLineEdit(this)),
      again_(new QLineEdit(this)) {
  // Both message functions are set here, so a caller can replace them once the dialog is
  // constructed. The title is read when a message is shown, which is why it may be set further
  // down.
  showMessage = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
  showInformation = [this](const QString& text) {
    QMessageBox::information(this, windowTitle(), text);
  };
  setWindowTitle(tr("Change password"));
  auto* form = new QFormLayout(this);
  for (QLineEdit* edit : {current_, replacement_, again_}) edit->setEchoMode(QLineEdit::Password);
  form->addRow(tr("&Current password:"), current_);
  form->addRow(tr("&New password:"), replacement_);
  form->addRow(tr("New password &again:"), again_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ChangePasswordDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ChangePasswordDialog::reject);
  form->addRow(buttons);
}

void ChangePasswordDialog::accept() {
  switch (users_.changePassword(current_->text().toStdString(), replacement_->text().toStdString(),
                                again_->text().toStdString())) {
    case CUserManager::Change::CurrentWrong:
      showMessage(vexoString(121));
      return;
    case CUserManager::Change::NewMismatch:
      newPasswordRefused();
      return;
    case CUserManager::Change::NotWritten:
      showMessage(vexoString(119));
      return;
    case CUserManager::Change::Done:
      // Comes before the dialog closes, so the box still has a visible window as its parent.
      showInformation(vexoString(239));
      QDialog::accept();
  }
}

void ChangePasswordDialog::newPasswordRefused() {
  // Which entry to fix: an empty new password, or the repeat that differs.
  QLineEdit* fix = replacement_->text().isEmpty() ? replacement_ : again_;
  // With "abc" and "abd" entered, the repeat gets the focus and text 238; with an empty new
  // password that field gets it and text 120.
  showMessage(vexoString(fix == again_ ? 238 : 120));
  fix->setFocus();
  fix->selectAll();
}

}  // namespace configurator
