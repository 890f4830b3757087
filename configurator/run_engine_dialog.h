#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <memory>

#include "configurator/data/engine_run.h"
#include "indicator/engine_worker.h"
#include "indicator/progress_bar.h"

class QPushButton;

namespace configurator {

/// The window shown while the engine sends: a bar that moves one step for
/// every "." the engine writes to its progress file, and Cancel. Cancel
/// (the button, Escape or the close box) gives the engine the break signal
/// and closes the window at once; the window closes by itself when the
/// engine has ended.
class CRunEngineDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 100;

  explicit CRunEngineDialog(EngineRun run, QWidget* parent = nullptr);
  ~CRunEngineDialog() override;

  /// Starts the engine; false when it is missing or cannot be started.
  bool startEngine();
  /// Returns once the engine has ended. After a cancel the engine still
  /// finishes the step it is in and writes its log; the log is only
  /// complete once it has ended.
  void waitForEngine();

  /// True once the engine has ended (the window has heard of it).
  bool hasEnded() const { return ended_; }

  indicator::EngineProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  void reject() override;

 signals:
  /// The engine has ended, also after the window was closed by a cancel.
  void ended();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void engineEnded();

 private:
  EngineRun run_;
  indicator::EngineProgressBar* bar_;
  QPushButton* cancel_;
  QBasicTimer timer_;
  std::unique_ptr<indicator::EngineWorker> worker_;
  bool ended_ = false;
};

}  // namespace configurator
