/*
 * Ties the progress window to one engine run; cancelling signals the engine before the dialog
 * closes.
 */
#include "configurator/gui/send/run_engine_dialog.h"

#include <QPushButton>

namespace configurator {

// The base is initialised before run_, so `run` is still whole when its progress path is taken.
CRunEngineDialog::CRunEngineDialog(EngineRun run, QWidget* parent)
    : EngineProgressWindow(run.pathOf(run.progressFile), kTickMilliseconds, parent),
      run_(std::move(run)) {
  setWindowTitle(tr("Sending to the scales"));
  button()->setText(tr("Cancel"));
}

bool CRunEngineDialog::startEngine() {
  return EngineProgressWindow::startEngine(run_.enginePath(), run_.arguments(),
                                           run_.programDirectory);
}

void CRunEngineDialog::reject() {
  sendBreak();
  stopTicking();
  QDialog::reject();
}

}  // namespace configurator
