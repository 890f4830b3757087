/*
 * Dresses the engine window with its texts and icon, and turns every way of closing it into a
 * break signal. The constructor must run before startEngine(), which needs the paths, the texts
 * and the error box set there.
 */
#include "indicator/progress_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "indicator/about_dialog.h"

namespace indicator {

QIcon indicatorIcon() {
  QPixmap picture(32, 32);
  // A new pixmap has undefined content, so it is cleared before anything is drawn.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
  painter.setBrush(Qt::white);
  painter.drawRect(2, 11, 28, 10);
  painter.fillRect(4, 13, 16, 7, QColor(0x30, 0xa0, 0x50));
  return QIcon(picture);
}

// The base takes the progress path before the run is moved into run_, and texts_ reads run_, so
// run_ must stay declared before texts_.
ProgressDialog::ProgressDialog(IndicatorRun run, QWidget* parent)
    : EngineProgressWindow(run.progressPath(), kTickMilliseconds, parent),
      run_(std::move(run)),
      texts_(run_.settingsPath()) {
  showError = [this](const QString& caption, const QString& text) {
    QMessageBox::critical(this, caption, text);
  };
  setWindowIcon(indicatorIcon());
  setWindowTitle(QString::fromStdString(texts_.windowCaption()));
  button()->setText(QString::fromStdString(texts_.abortButton()));
  // The old window menu's "About" entry: the window's context menu and F1.
  auto* about = new QAction(tr("&About KelvraInd..."), this);
  about->setShortcut(QKeySequence::HelpContents);
  connect(about, &QAction::triggered, this, &ProgressDialog::showAbout);
  // Adding the action to the window makes both its shortcut and its context menu entry work.
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool ProgressDialog::startEngine() {
  if (EngineProgressWindow::startEngine(run_.enginePath(), run_.engineArguments,
                                        run_.programDirectory)) {
    return true;
  }
  showError(QString::fromStdString(texts_.windowCaption()),
            QString::fromStdString(texts_.cannotStart()));
  return false;
}

// QDialog::reject() is not called, as it would hide the window while the engine still runs.
void ProgressDialog::reject() { sendBreak(); }

void ProgressDialog::closeEvent(QCloseEvent* event) {
  // The window stays until the engine has ended.
  event->ignore();
  sendBreak();
}

void ProgressDialog::showAbout() {
  AboutDialog about(this);
  // Runs its own event loop, so the window's timers go on while the box is open.
  about.exec();
}

}  // namespace indicator
