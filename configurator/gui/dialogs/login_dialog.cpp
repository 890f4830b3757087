/*
 * Asks who logs in and hands the level and password to the user manager, closing only once that
 * accepts them. The constructor settles which choices are open, and the password box then follows
 * the chosen user. accept() reads the choice and the text at the moment of OK.
 */
#include "configurator/gui/dialogs/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "configurator/gui/base/vexo_strings.h"

namespace configurator {

LoginDialog::LoginDialog(CUserManager& users, bool serviceUser, QWidget* parent)
    : QDialog(parent),
      users_(users),
      standard_(new QRadioButton(tr("&Standard user"), this)),
      operator_(new QRadioButton(tr("S&ystem operator"), this)),
      service_(new QRadioButton(tr("Se&rvice user"), this)),
      password_(new QLineEdit(this)) {
  showMessage = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
  setWindowTitle(tr("Log in"));
  password_->setEchoMode(QLineEdit::Password);
  auto* passwordLabel = new QLabel(tr("&Password:"), this);
  passwordLabel->setBuddy(password_);
  auto* form = new QFormLayout;
  form->addRow(passwordLabel, password_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &LoginDialog::reject);
  auto* layout = new QVBoxLayout(this);
  for (QRadioButton* choice : {standard_, operator_, service_}) layout->addWidget(choice);
  layout->addLayout(form);
  layout->addWidget(new QLabel(tr("Version %1").arg("1.8"), this));
  layout->addWidget(buttons);

  // The password box stays enabled for the service user; the standard user starts with it
  // disabled.
  if (serviceUser) {
    standard_->setEnabled(false);
    operator_->setEnabled(false);
    service_->setChecked(true);
  } else {
    service_->hide();
    standard_->setChecked(true);
    password_->setEnabled(false);
  }
  // Connected after the first choice is set, so the state above is set by hand. Each change
  // toggles two buttons, and only the one switched on acts.
  connect(standard_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) password_->setEnabled(false);
  });
  connect(operator_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) password_->setEnabled(true);
  });
}

void LoginDialog::accept() {
  UserLevel level = service_->isChecked()    ? UserLevel::Service
                    : operator_->isChecked() ? UserLevel::SystemOperator
                                             : UserLevel::Standard;
  // The text goes along for the standard user too, even when it was typed before switching from
  // the operator.
  if (!users_.logIn(level, password_->text().toStdString())) {
    showMessage(vexoString(127));
    // The next try replaces the wrong password rather than adding to it.
    password_->setFocus();
    password_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace configurator
