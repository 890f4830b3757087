#include "configurator/gui/send/engine_sender.h"

#include "configurator/data/engine_run.h"
#include "configurator/data/result_table.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

// Reads the result of an engine run from its log and tells of anything but
// success; true for success.
bool reportResult(const VexoContext& context, const QString& scaleName,
                  const std::string& logPath) {
  context.engineRan();
  CResultEntry result = CResultTable::resultOfLog(logPath).value_or(CResultTable::unknown());
  if (CResultTable::isSuccess(result)) return true;
  context.prompts.showMessage(scaleName + ": " + vexoString(result.stringNumber), false);
  return false;
}

}  // namespace

bool CEngineSender::saveFirst() const {
  if (context_.saveAll()) return true;
  context_.prompts.showMessage(vexoString(162), false);
  return false;
}

bool CEngineSender::send(QWidget* parent, const QString& scaleName,
                         const std::function<bool(CEngineInputFile&)>& writeRecords) {
  if (context_.pendingSend->busy()) {
    context_.prompts.showMessage(vexoString(236), false);
    return false;
  }
  EngineRun run = EngineRun::of(context_.programDirectory);
  std::string inputPath = run.pathOf(run.inputFile);
  CEngineInputFile input;
  if (!input.create(inputPath)) {
    context_.prompts.showMessage(vexoString(142) + " " + QString::fromStdString(inputPath), false);
    return false;
  }
  bool anythingToSend = writeRecords(input);
  if (!input.close()) {
    context_.prompts.showMessage(vexoString(142) + " " + QString::fromStdString(inputPath), false);
    return false;
  }
  if (!anythingToSend) return false;
  std::string logPath = run.pathOf(run.logFile);
  platform::removeFile(logPath);
  auto dialog = std::make_unique<CRunEngineDialog>(run, parent);
  if (!dialog->startEngine()) {
    context_.prompts.showMessage(vexoString(195), false);
    return false;
  }
  context_.prompts.runDialog(*dialog);
  if (!dialog->hasEnded()) {
    // Cancelled: the engine ends its step on its own while the program
    // stays usable; its log is complete, and read, once it has ended.
    context_.pendingSend->adopt(std::move(dialog), [context = &context_, scaleName, logPath] {
      reportResult(*context, scaleName, logPath);
    });
    return false;
  }
  dialog.reset();
  return reportResult(context_, scaleName, logPath);
}

}  // namespace configurator
