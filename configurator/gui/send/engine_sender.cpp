#include "configurator/gui/send/engine_sender.h"

#include <QStringList>

#include "configurator/data/engine_run.h"
#include "configurator/data/result_table.h"
#include "configurator/data/scale_deliveries.h"
#include "configurator/gui/base/delivery_texts.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/send/run_engine_dialog.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

// What the store's delivery journal knew before the engine ran, so that the
// run the engine adds is told from those before it.
struct JournalBefore {
  std::string fileName;
  std::string input;  ///< the input file, as the engine is given it
  std::int64_t newestRun = 0;
};

JournalBefore journalBefore(const EngineRun& run) {
  JournalBefore before{ScaleDeliveries::fileIn(run.programDirectory), run.inputFile, 0};
  ScaleDeliveries deliveries;
  std::string error;
  // A journal not read is one the engine cannot add to either.
  if (deliveries.read(before.fileName, error)) before.newestRun = deliveries.newestRun();
  return before;
}

// The scales the run did not deliver, by the run the engine added to the
// journal; empty when it added none.
QString notDeliveredOfRun(const VexoContext& context, const JournalBefore& before) {
  ScaleDeliveries deliveries;
  std::string error;
  if (!deliveries.read(before.fileName, error)) return {};
  return notDeliveredText(deliveries.notDelivered(before.newestRun, before.input), context.data);
}

// Reads the result of an engine run from its log and tells of anything but
// success, and of each scale the run did not deliver; true for success.
bool reportResult(const VexoContext& context, const QString& scaleName, const std::string& logPath,
                  const JournalBefore& before) {
  context.engineRan();
  CResultEntry result = CResultTable::resultOfLog(logPath).value_or(CResultTable::unknown());
  bool success = CResultTable::isSuccess(result);
  QStringList message;
  if (!success) message << scaleName + ": " + vexoString(result.stringNumber);
  if (QString failed = notDeliveredOfRun(context, before); !failed.isEmpty()) message << failed;
  if (!message.isEmpty()) context.prompts.showMessage(message.join("\n"), false);
  return success;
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
  JournalBefore before = journalBefore(run);
  auto dialog = std::make_unique<CRunEngineDialog>(run, parent);
  if (!dialog->startEngine()) {
    context_.prompts.showMessage(vexoString(195), false);
    return false;
  }
  context_.prompts.runDialog(*dialog);
  if (!dialog->hasEnded()) {
    // Cancelled: the engine ends its step on its own while the program
    // stays usable; its log is complete, and read, once it has ended.
    context_.pendingSend->adopt(std::move(dialog),
                                [context = &context_, scaleName, logPath, before] {
                                  reportResult(*context, scaleName, logPath, before);
                                });
    return false;
  }
  dialog.reset();
  return reportResult(context_, scaleName, logPath, before);
}

}  // namespace configurator
