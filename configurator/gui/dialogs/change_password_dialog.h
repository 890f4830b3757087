#pragma once

#include <QDialog>
#include <functional>

#include "configurator/data/user_manager.h"

class QLineEdit;

namespace configurator {

/// Changes the administrator password: the current one, then the new one
/// twice. Stays open with a message while they do not fit.
class ChangePasswordDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChangePasswordDialog(CUserManager& users, QWidget* parent = nullptr);

  QLineEdit* currentEdit() const { return current_; }
  QLineEdit* newEdit() const { return replacement_; }
  QLineEdit* againEdit() const { return again_; }

  /// Shows a message; tests replace it.
  std::function<void(const QString&)> showMessage;
  /// Says that the password was changed; tests replace it.
  std::function<void(const QString&)> showInformation;

 public slots:
  void accept() override;

 private:
  // Says which entry of the new password to fix, and puts the focus there.
  void newPasswordRefused();

  CUserManager& users_;
  QLineEdit* current_;
  QLineEdit* replacement_;
  QLineEdit* again_;
};

}  // namespace configurator
