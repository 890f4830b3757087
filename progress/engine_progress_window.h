#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "progress/engine_progress_bar.h"
#include "progress/engine_worker.h"

class QPushButton;

namespace progress {

/// The window of an engine run, shared by the progress indicator and the
/// configuration program's send: a bar that moves one step for every "."
/// the engine writes to its progress file, a button beside it, and the
/// worker that starts the engine and waits for it. When the engine has
/// ended the window closes with OK; what the button and the close box do
/// is for each program to say.
class EngineProgressWindow : public QDialog {
  Q_OBJECT

 public:
  /// `progressPath` is the file the bar follows; the bar is read every
  /// `tickMilliseconds`.
  EngineProgressWindow(const std::string& progressPath, int tickMilliseconds, QWidget* parent);
  /// Waits for a running engine: the worker's last call posts to this window.
  ~EngineProgressWindow() override;

  /// Starts `engine` with `arguments` in `workingFolder`; false when it is
  /// missing or cannot be started.
  bool startEngine(const std::string& engine, const std::vector<std::string>& arguments,
                   const std::string& workingFolder);
  /// Gives the engine's process group the break signal.
  void sendBreak();
  /// Returns once the engine has ended (at once when none runs).
  void waitForEngine();
  /// True once the engine has ended (the window has heard of it).
  bool hasEnded() const { return ended_; }
  /// The engine's exit code once it has ended.
  int exitCode() const { return exitCode_; }

  EngineProgressBar* bar() const { return bar_; }
  QPushButton* button() const { return button_; }

 signals:
  /// The engine has ended, also after the window was closed.
  void ended();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  /// The bar stops following the file (a window closed before its engine ended).
  void stopTicking();

 private slots:
  void engineEnded();

 private:
  int tickMilliseconds_;
  EngineProgressBar* bar_;
  QPushButton* button_;
  QBasicTimer timer_;
  std::unique_ptr<EngineWorker> worker_;
  bool ended_ = false;
  int exitCode_ = 0;
};

}  // namespace progress
