#pragma once

#include <QDialog>

#include "configurator/data/user_manager.h"

class QLineEdit;
class QRadioButton;

namespace configurator {

/// Who logs in: the standard user, the system operator with the
/// administrator password, or (only when started as the service user) the
/// service user with the service code. A wrong password keeps the dialog
/// open; cancelling ends the program.
class LoginDialog : public QDialog {
  Q_OBJECT

 public:
  LoginDialog(CUserManager& users, bool serviceUser, QWidget* parent = nullptr);

  QRadioButton* standardChoice() const { return standard_; }
  QRadioButton* operatorChoice() const { return operator_; }
  QRadioButton* serviceChoice() const { return service_; }
  QLineEdit* passwordEdit() const { return password_; }

  /// Shows a message; tests replace it.
  std::function<void(const QString&)> showMessage;

 public slots:
  void accept() override;

 private:
  CUserManager& users_;
  QRadioButton* standard_;
  QRadioButton* operator_;
  QRadioButton* service_;
  QLineEdit* password_;
};

}  // namespace configurator
