/*
 * Sends records to a scale in steps that build on each other: write the input file, run the engine
 * on it behind a dialog, then judge the run by the engine's log. A file or start that fails, or a
 * result other than success, shows a message and gives false. Having nothing to send also gives
 * false, but silently.
 */
#include "configurator/engine_sender.h"

#include <QApplication>

#include "configurator/engine_run.h"
#include "configurator/result_table.h"
#include "configurator/run_engine_dialog.h"
#include "configurator/vexo_strings.h"
#include "platform/file_system.h"

namespace configurator {

bool CEngineSender::send(QWidget* parent, const QString& scaleName,
                         const std::function<bool(CEngineInputFile&)>& writeRecords) {
  EngineRun run = EngineRun::of(context_.programDirectory);
  std::string inputPath = run.pathOf(run.inputFile);
  CEngineInputFile input;
  if (!input.create(inputPath)) {
    context_.prompts.showMessage(vexoString(142) + " " + QString::fromStdString(inputPath), false);
    return false;
  }
  bool anythingToSend = writeRecords(input);
  // Closed before the engine starts, and checked even when there turns out to be nothing to send.
  if (!input.close()) {
    context_.prompts.showMessage(vexoString(142) + " " + QString::fromStdString(inputPath), false);
    return false;
  }
  if (!anythingToSend) return false;
  std::string logPath = run.pathOf(run.logFile);
  // Without this, a run that writes no log would be judged by the log of an earlier one; now it
  // counts as unknown.
  platform::removeFile(logPath);
  if (!runEngine(parent, run)) return false;
  context_.engineRan();
  CResultEntry result = CResultTable::resultOfLog(logPath).value_or(CResultTable::unknown());
  if (CResultTable::isSuccess(result)) return true;
  context_.prompts.showMessage(scaleName + ": " + vexoString(result.stringNumber), false);
  return false;
}

bool CEngineSender::runEngine(QWidget* parent, const EngineRun& run) {
  CRunEngineDialog dialog(run, parent);
  if (!dialog.startEngine()) {
    context_.prompts.showMessage(vexoString(195), false);
    return false;
  }
  // The dialog's answer is not used, since a cancelled run is judged by its log too.
  context_.prompts.runDialog(dialog);
  // After a cancel the engine finishes its step and writes its log.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dialog.waitForEngine();
  QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace configurator
