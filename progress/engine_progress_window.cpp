/*
 * Ties a timer-driven progress bar to an engine run by a worker on another thread. startEngine
 * starts the worker and then the timer; the worker's end comes back as a queued engineEnded call,
 * which stops both and closes the window.
 */
#include "progress/engine_progress_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimerEvent>

namespace progress {

EngineProgressWindow::EngineProgressWindow(const std::string& progressPath, int tickMilliseconds,
                                           QWidget* parent)
    : QDialog(parent),
      tickMilliseconds_(tickMilliseconds),
      bar_(new EngineProgressBar(progressPath, this)),
      button_(new QPushButton(this)),
      worker_(std::make_unique<EngineWorker>()) {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(bar_, 1);
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, &EngineProgressWindow::reject);
  resize(414, 47);
}

EngineProgressWindow::~EngineProgressWindow() { waitForEngine(); }

bool EngineProgressWindow::startEngine(const std::string& engine,
                                       const std::vector<std::string>& arguments,
                                       const std::string& workingFolder) {
  // Because the call is queued, engineEnded runs only once control is back in the event loop. Even
  // an engine that ends at once therefore finds the timer started and can stop it.
  bool started = worker_->start(engine, arguments, workingFolder, [this] {
    // Called on the worker's thread: the window hears of it in its own.
    QMetaObject::invokeMethod(this, "engineEnded", Qt::QueuedConnection);
  });
  if (!started) return false;
  bar_->tick();
  timer_.start(tickMilliseconds_, this);
  return true;
}

void EngineProgressWindow::sendBreak() {
  if (worker_) worker_->sendBreak();
}

// Destroying the worker blocks until its thread has finished. worker_ is null from then on, which
// is why sendBreak and engineEnded test it, and startEngine must not be called again.
void EngineProgressWindow::waitForEngine() { worker_.reset(); }

void EngineProgressWindow::stopTicking() { timer_.stop(); }

void EngineProgressWindow::timerEvent(QTimerEvent* event) {
  // Timers of the base class arrive here too and are handed on.
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  bar_->tick();
}

void EngineProgressWindow::engineEnded() {
  timer_.stop();
  bar_->stop();
  ended_ = true;
  if (worker_) exitCode_ = worker_->exitCode();
  // A window not yet shown is closed by showEvent instead, through ended_.
  if (isVisible()) accept();
  emit ended();
}

void EngineProgressWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // An engine that ended before the window came up closes it at once.
  if (ended_) QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}

}  // namespace progress
