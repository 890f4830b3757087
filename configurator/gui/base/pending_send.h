#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "progress/engine_progress_window.h"

namespace configurator {

/// A send whose window was cancelled while its engine still runs. The
/// engine has had its break and ends its step on its own; the program stays
/// usable meanwhile, and once the engine has ended the send's result is
/// reported as for any send. Only one engine runs at a time: while a send
/// is pending, a new one is refused (busy()).
class CPendingSend : public QObject {
  Q_OBJECT

 public:
  CPendingSend();
  /// Waits for a pending engine: the program ends only after it.
  ~CPendingSend() override;

  bool busy() const { return dialog_ != nullptr; }
  /// Takes the cancelled window, whose engine has not ended; `finish` runs
  /// once it has.
  void adopt(std::unique_ptr<progress::EngineProgressWindow> dialog, std::function<void()> finish);

 private slots:
  void engineEnded();

 private:
  std::unique_ptr<progress::EngineProgressWindow> dialog_;
  std::function<void()> finish_;
};

}  // namespace configurator
