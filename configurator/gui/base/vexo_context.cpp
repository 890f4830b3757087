/*
 * Fills the set of prompt functions with ones that open real Qt boxes and dialogs, each a lambda
 * without captures, so the returned struct can be copied freely and outlives this call.
 */
#include "configurator/gui/base/vexo_context.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace configurator {

VexoPrompts VexoPrompts::onScreen() {
  VexoPrompts prompts;
  prompts.showMessage = [](const QString& text, bool information) {
    // Looked up at each call, so the box belongs to the window in front at that moment; it is null
    // when no window is active, and the box then has no parent.
    QWidget* parent = QApplication::activeWindow();
    QString caption = QObject::tr("VEXO configuration");
    if (information) {
      QMessageBox::information(parent, caption, text);
    } else {
      QMessageBox::critical(parent, caption, text);
    }
  };
  prompts.ask = [](const QString& question) {
    return QMessageBox::critical(QApplication::activeWindow(), QObject::tr("VEXO configuration"),
                                 question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  prompts.askKeeping = [](const QString& question) {
    // The last argument makes No the default button, so pressing Enter at once gives up nothing.
    return QMessageBox::warning(QApplication::activeWindow(), QObject::tr("VEXO configuration"),
                                question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  };
  prompts.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  prompts.openFile = [](const std::string& path) {
    // The desktop's own editor for the file, started without a shell.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  return prompts;
}

}  // namespace configurator
