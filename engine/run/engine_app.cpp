#include "engine/run/engine_app.h"

#include <algorithm>
#include <charconv>

#include "common/text_file.h"
#include "common/text_line_list.h"
#include "engine/base/run_log.h"
#include "engine/base/run_status.h"
#include "engine/macro/macro_environment.h"
#include "engine/run/processor.h"
#include "engine/run/sub_driver_run.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace engine {

namespace {

constexpr const char* kVersion = "1.9";

bool engineDebug(const std::string& text) { return debugLine(Component::KLV, text); }

}  // namespace

int EngineApp::run(const std::vector<std::string>& arguments) {
  startTime_ = common::journalTimeNow();
  int result = runSequence(arguments);
  if (platform::breakRequested()) reportStatus(StatusCode::US7);
  int exitCode = chooseExitCode(runStatus(), result);
  if (journalDue_ && !addRunToJournal(exitCode)) exitCode = chooseExitCode(runStatus(), result);
  return exitCode;
}

int EngineApp::runSequence(const std::vector<std::string>& arguments) {
  if (anotherEngineRunning()) return 1;
  if (!parseCommandLine(arguments, options_)) return 2;

  RunLog& log = runLog();
  log.setFileName(options_.logFile);
  if (!log.create()) return 3;
  log.setDebug(options_.debug);
  routeFileErrorsToRunLog();
  engineDebug(std::string("Vexo Kelvra v") + kVersion + ".");

  if (!startProgressWriter()) return 0;
  if (!loadPlugIns()) return 0;
  plugIns_.runOrReport(options_.callerMode, "pre", options_.inputFile, StatusCode::US4);
  if (platform::breakRequested()) return 0;
  if (!loadConfiguration()) return 0;
  presets_.setFileName(".\\plupresets.dat");
  if (!presets_.load()) engineDebug("unable to load PLU preset database");
  if (!readSettings()) return 0;

  if (!processInput()) return 0;
  if (!presets_.write()) reportPresetsNotWritten();
  presets_.clear();  // the sub-driver runs need no entries: their memory goes back now
  platform::releaseFreeMemory();
  deleteOutputFile();
  SubDriverRun(configuration_, presets_, plugIns_,
               {options_.programDirectory, options_.callerMode, options_.outputFile, &journal_})
      .runAll(records_);
  if (!platform::breakRequested()) {
    plugIns_.runOrReport(options_.callerMode, "post", options_.outputFile, StatusCode::US5);
  }
  return 0;
}

bool EngineApp::processInput() {
  runStatus().setDirection(1);
  records_.clear();
  bool processed = Processor(records_, configuration_, presets_, 1, options_.programDirectory,
                             options_.callerMode, "")
                       .run(options_.inputFile, "header.def", "", "");
  if (!processed) {
    engineDebug("processing failed (back-office->sub-driver)");
    return false;
  }
  runStatus().setDirection(0);
  return true;
}

bool EngineApp::anotherEngineRunning() {
  // The marker file lets several engines share a folder on purpose.
  if (platform::fileExists(std::string(".\\") + kNoLockCheckMarker)) return false;
  if (guardClient_.anotherCopyRunning()) return true;
  guardListener_.startListening();
  return false;
}

bool EngineApp::startProgressWriter() {
  if (progressWriter_.start(options_.progressFile)) return true;
  reportStatus(StatusCode::US6, options_.progressFile);
  engineDebug("unable to create progress file");
  return false;
}

// A store file the run cannot start without: an engine started outside a
// store (or in a damaged one) must not end as if it had sent everything.
bool EngineApp::reportStoreFileUnusable(const std::string& file, const char* debugText) {
  reportStatus(StatusCode::UC4, file);
  engineDebug(debugText);
  return false;
}

bool EngineApp::loadPlugIns() {
  if (plugIns_.load(".\\plugins.cfg")) return true;
  return reportStoreFileUnusable(".\\plugins.cfg", "error initializing plug-in manager");
}

bool EngineApp::loadConfiguration() {
  if (configuration_.load(".\\config.cfg", ".\\subdrivs.cfg") == 0) {
    journalDue_ = true;  // a store: what the run does, or fails to do, goes into its journal
    return true;
  }
  return reportStoreFileUnusable(configuration_.unreadableFile(),
                                 "error loading configuration file");
}

bool EngineApp::readSettings() {
  common::TextLineList lines;
  if (!common::TextLineList::readFile(".\\vexo.ini", lines)) {
    return reportStoreFileUnusable(".\\vexo.ini", "reading ini file failed");
  }
  settings_.parse(lines);
  macroEnvironment().settings = &settings_;
  return true;
}

// The database no longer matches what the scales are sent; the sends
// themselves go on and are reported as they go.
void EngineApp::reportPresetsNotWritten() {
  reportStatus(StatusCode::UM16, presets_.fileName());
  engineDebug("unable to write PLU preset database");
}

common::JournalLimits EngineApp::journalLimits() const {
  common::JournalLimits limits;
  auto number = [this](const char* key, std::int64_t& value) {
    const std::string* text = settings_.value("JOURNAL", key);
    if (text == nullptr) return;
    std::int64_t read = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), read);
    if (error == std::errc() && end == text->data() + text->size() && read >= 0) {
      value = read;
    } else {
      engineDebug("vexo.ini: [JOURNAL] " + std::string(key) + " is not a number, kept as before");
    }
  };
  std::int64_t days = limits.days;
  std::int64_t kilobytes = limits.bytes / 1024;
  number("DAYS", days);
  number("KILOBYTES", kilobytes);
  limits.days = static_cast<int>(std::min<std::int64_t>(days, 1000000));
  limits.bytes = std::min<std::int64_t>(kilobytes, std::int64_t{1} << 40) * 1024;
  return limits;
}

// The run's result beside its status lines; a journal that cannot take it
// would tell the next reader an old story, so that fails the run too.
bool EngineApp::addRunToJournal(int exitCode) {
  const std::string fileName = std::string(".\\") + common::DeliveryJournal::kFileName;
  std::string error;
  if (journal_.addTo(fileName, {0, startTime_, options_.inputFile, exitCode}, journalLimits(),
                     error)) {
    return true;
  }
  reportStatus(StatusCode::UM16, fileName);
  engineDebug("unable to add the run to the delivery journal: " + error);
  return false;
}

// Only a regular file is deleted: a device or FIFO named as the output
// (/dev/null, a pipe to another program) is written as it is.
void EngineApp::deleteOutputFile() { platform::removeRegularFile(options_.outputFile); }

}  // namespace engine
