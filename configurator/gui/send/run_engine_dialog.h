#pragma once

#include "configurator/data/engine_run.h"
#include "progress/engine_progress_window.h"

class QPushButton;

namespace configurator {

/// The window shown while the engine sends: the engine run's window (bar
/// and worker) with Cancel. Cancel (the button, Escape or the close box)
/// gives the engine the break signal and closes the window at once; the
/// window closes by itself when the engine has ended.
class CRunEngineDialog : public progress::EngineProgressWindow {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 100;

  explicit CRunEngineDialog(EngineRun run, QWidget* parent = nullptr);

  /// Starts the engine; false when it is missing or cannot be started.
  bool startEngine();

  QPushButton* cancelButton() const { return button(); }

 public slots:
  void reject() override;

 private:
  EngineRun run_;
};

}  // namespace configurator
