#include "indicator/progress_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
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
      bar_(new QProgressBar(this)),
      abort_(new QPushButton(this)) {
  showError = [this](const QString& caption, const QString& text) {
    QMessageBox::critical(this, caption, text);
  };
  setWindowIcon(indicatorIcon());
  setWindowTitle(QString::fromStdString(texts_.windowCaption()));
  abort_->setText(QString::fromStdString(texts_.abortButton()));
  bar_->setRange(0, kSteps);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->setAccessibleName(tr("Progress"));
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
  openProgressFile();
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

void ProgressDialog::openProgressFile() {
  if (!progress_.isOpen()) progress_.open(run_.progressPath(), platform::OpenMode::ReadText);
}

void ProgressDialog::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  // The engine may create the file after the window started.
  openProgressFile();
  // One byte a tick: the bar moves at most five steps a second.
  if (progress_.isOpen() && progress_.readAppendedByte() == '.') advance();
}

void ProgressDialog::advance() {
  // Past the end the bar starts over: it fills once for every 20 dots.
  bar_->setValue(bar_->value() >= kSteps ? 1 : bar_->value() + 1);
}

void ProgressDialog::engineEnded() {
  timer_.stop();
  progress_.close();
  accept();
}

}  // namespace indicator
