#include "indicator/progress_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

#include "indicator/about_dialog.h"

namespace indicator {

QIcon indicatorIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
  painter.setBrush(Qt::white);
  painter.drawRect(2, 11, 28, 10);
  painter.fillRect(4, 13, 16, 7, QColor(0x30, 0xa0, 0x50));
  return QIcon(picture);
}

ProgressDialog::ProgressDialog(IndicatorRun run, QWidget* parent)
    : QDialog(parent),
      run_(std::move(run)),
      texts_(run_.settingsPath()),
      bar_(new EngineProgressBar(run_.progressPath(), this)),
      abort_(new QPushButton(this)) {
  showError = [this](const QString& caption, const QString& text) {
    QMessageBox::critical(this, caption, text);
  };
  setWindowIcon(indicatorIcon());
  setWindowTitle(QString::fromStdString(texts_.windowCaption()));
  abort_->setText(QString::fromStdString(texts_.abortButton()));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(bar_, 1);
  layout->addWidget(abort_);
  connect(abort_, &QPushButton::clicked, this, &ProgressDialog::reject);
  // The old window menu's "About" entry: the window's context menu and F1.
  auto* about = new QAction(tr("&About KelvraInd..."), this);
  about->setShortcut(QKeySequence::HelpContents);
  connect(about, &QAction::triggered, this, &ProgressDialog::showAbout);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  resize(414, 47);
}

bool ProgressDialog::startEngine() {
  bool started =
      worker_.start(run_.enginePath(), run_.engineArguments, run_.programDirectory, [this] {
        // Called on the worker's thread: the window hears of it in its own.
        QMetaObject::invokeMethod(this, "engineEnded", Qt::QueuedConnection);
      });
  if (!started) {
    showError(QString::fromStdString(texts_.windowCaption()),
              QString::fromStdString(texts_.cannotStart()));
    return false;
  }
  bar_->tick();
  timer_.start(kTickMilliseconds, this);
  return true;
}

void ProgressDialog::reject() { worker_.sendBreak(); }

void ProgressDialog::closeEvent(QCloseEvent* event) {
  // The window stays until the engine has ended.
  event->ignore();
  worker_.sendBreak();
}

void ProgressDialog::showAbout() {
  AboutDialog about(this);
  about.exec();
}

void ProgressDialog::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  bar_->tick();
}

void ProgressDialog::engineEnded() {
  timer_.stop();
  bar_->stop();
  accept();
}

}  // namespace indicator
