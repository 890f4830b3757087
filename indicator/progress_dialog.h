#pragma once

#include <QDialog>
#include <functional>

#include "indicator/indicator_run.h"
#include "indicator/indicator_texts.h"
#include "progress/engine_progress_window.h"

class QPushButton;

namespace indicator {

/// The indicator's one window: the engine run's window (bar and worker)
/// with the indicator's texts, icon and About entry; its button asks the
/// engine to stop. The window closes when the engine has ended, and only
/// then: aborting sends the engine the break signal and waits for it.
class ProgressDialog : public progress::EngineProgressWindow {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 200;

  explicit ProgressDialog(IndicatorRun run, QWidget* parent = nullptr);

  /// Starts the engine. False when it cannot be started: the error box
  /// has then been shown and the window is not to be shown at all.
  bool startEngine();

  /// Shows the error box; tests replace it.
  std::function<void(const QString& caption, const QString& text)> showError;

  QPushButton* abortButton() const { return button(); }

 public slots:
  /// The abort button, the Escape key: the engine gets the break signal.
  void reject() override;
  void showAbout();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  IndicatorRun run_;
  IndicatorTexts texts_;
};

/// The program's icon: a bar filling up.
QIcon indicatorIcon();

}  // namespace indicator
