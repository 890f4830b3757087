#include "configurator/gui/base/pending_send.h"

namespace configurator {

CPendingSend::CPendingSend() = default;

CPendingSend::~CPendingSend() = default;

void CPendingSend::adopt(std::unique_ptr<progress::EngineProgressWindow> dialog,
                         std::function<void()> finish) {
  dialog_ = std::move(dialog);
  finish_ = std::move(finish);
  // The page that sent may be rebuilt before the engine ends; the window
  // belongs to this send alone from now on.
  dialog_->setParent(nullptr);
  connect(dialog_.get(), &progress::EngineProgressWindow::ended, this, &CPendingSend::engineEnded);
  if (dialog_->hasEnded()) engineEnded();
}

void CPendingSend::engineEnded() {
  if (!dialog_) return;
  // Called from the window's own slot: it goes once that has returned.
  progress::EngineProgressWindow* dialog = dialog_.release();
  dialog->waitForEngine();
  dialog->deleteLater();
  std::function<void()> finish = std::move(finish_);
  finish_ = nullptr;
  finish();
}

}  // namespace configurator
