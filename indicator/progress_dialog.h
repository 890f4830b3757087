#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <functional>

#include "indicator/engine_worker.h"
#include "indicator/indicator_run.h"
#include "indicator/indicator_texts.h"
#include "indicator/progress_bar.h"

class QPushButton;

namespace indicator {

/// The indicator's one window: a bar that moves one step for every "." the
/// engine writes to its progress file, and a button that asks the engine
/// to stop. The window closes when the engine has ended, and only then:
/// aborting sends the engine the break signal and waits for it.
class ProgressDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 200;

  explicit ProgressDialog(IndicatorRun run, QWidget* parent = nullptr);

  /// Starts the engine. False when it cannot be started: the error box
  /// has then been shown and the window is not to be shown at all.
  bool startEngine();
  /// The engine's exit code once the window has closed.
  int exitCode() const { return worker_.exitCode(); }

  /// Shows the error box; tests replace it.
  std::function<void(const QString& caption, const QString& text)> showError;

  EngineProgressBar* bar() const { return bar_; }
  QPushButton* abortButton() const { return abort_; }

 public slots:
  /// The abort button, the Escape key: the engine gets the break signal.
  void reject() override;
  void showAbout();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void engineEnded();

 private:
  IndicatorRun run_;
  IndicatorTexts texts_;
  EngineProgressBar* bar_;
  QPushButton* abort_;
  QBasicTimer timer_;
  EngineWorker worker_;
};

/// The program's icon: a bar filling up.
QIcon indicatorIcon();

}  // namespace indicator
