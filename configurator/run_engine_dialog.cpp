#include "configurator/run_engine_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimerEvent>

namespace configurator {

CRunEngineDialog::CRunEngineDialog(EngineRun run, QWidget* parent)
    : QDialog(parent),
      run_(std::move(run)),
      bar_(new indicator::EngineProgressBar(run_.pathOf(run_.progressFile), this)),
      cancel_(new QPushButton(tr("Cancel"), this)),
      worker_(std::make_unique<indicator::EngineWorker>()) {
  setWindowTitle(tr("Sending to the scales"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(bar_, 1);
  layout->addWidget(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &CRunEngineDialog::reject);
  resize(414, 47);
}

CRunEngineDialog::~CRunEngineDialog() {
  // The worker's last call posts to this window; it must be done with
  // before the window goes.
  waitForEngine();
}

bool CRunEngineDialog::startEngine() {
  bool started = worker_->start(run_.enginePath(), run_.arguments(), run_.programDirectory, [this] {
    // Called on the worker's thread: the window hears of it in its own.
    QMetaObject::invokeMethod(this, "engineEnded", Qt::QueuedConnection);
  });
  if (!started) return false;
  bar_->tick();
  timer_.start(kTickMilliseconds, this);
  return true;
}

void CRunEngineDialog::waitForEngine() { worker_.reset(); }

void CRunEngineDialog::reject() {
  if (worker_) worker_->sendBreak();
  timer_.stop();
  QDialog::reject();
}

void CRunEngineDialog::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  bar_->tick();
}

void CRunEngineDialog::engineEnded() {
  timer_.stop();
  bar_->stop();
  ended_ = true;
  if (isVisible()) accept();
  emit ended();
}

void CRunEngineDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // An engine that ended before the window came up closes it at once.
  if (ended_) QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}

}  // namespace configurator
