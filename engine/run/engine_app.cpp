#include "engine/run/engine_app.h"

#include "common/text_file.h"
#include "common/text_line_list.h"
#include "engine/run/run_log.h"
#include "engine/run/run_status.h"
#include "engine/translate/macro_environment.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"

namespace engine {

namespace {

constexpr const char* kVersion = "1.9";

bool engineDebug(const std::string& text) { return debugLine(Component::KLV, text); }

}  // namespace

int EngineApp::run(const std::vector<std::string>& arguments) {
  int result = runSequence(arguments);
  if (platform::breakRequested()) reportStatus(StatusCode::US7);
  return chooseExitCode(runStatus(), result);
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
  // Running the caller's pre plug-in on the input file comes with the
  // child-process executor (status US4 when it cannot be started).
  if (platform::breakRequested()) return 0;
  if (!loadConfiguration()) return 0;
  presets_.setFileName(".\\plupresets.dat");
  if (!presets_.load()) engineDebug("unable to load PLU preset database");
  if (!readSettings()) return 0;

  runStatus().setDirection(1);
  // Back-office->sub-driver processing of the input file comes with the processor.
  runStatus().setDirection(0);
  if (!presets_.write()) engineDebug("unable to write PLU preset database");
  deleteOutputFile();
  // The sub-driver runs and the caller's post plug-in come with the
  // sub-driver run and the executor.
  return 0;
}

bool EngineApp::anotherEngineRunning() {
  // The marker file lets several engines share a folder on purpose.
  if (platform::fileExists(std::string(".\\") + kNoLockCheckMarker)) return false;
  if (guardClient_.anotherEngineRunning()) return true;
  guardListener_.startListening();
  return false;
}

bool EngineApp::startProgressWriter() {
  if (progressWriter_.start(options_.progressFile)) return true;
  runStatus().name = options_.progressFile;
  reportStatus(StatusCode::US6);
  engineDebug("unable to create progress file");
  return false;
}

bool EngineApp::loadPlugIns() {
  if (plugIns_.load(".\\plugins.cfg")) return true;
  engineDebug("error initializing plug-in manager");
  return false;
}

bool EngineApp::loadConfiguration() {
  if (configuration_.load(".\\config.cfg", ".\\subdrivs.cfg") == 0) return true;
  engineDebug("error loading configuration file");
  return false;
}

bool EngineApp::readSettings() {
  common::TextLineList lines;
  if (!common::TextLineList::readFile(".\\vexo.ini", lines)) {
    engineDebug("reading ini file failed");
    return false;
  }
  settings_.parse(lines);
  macroEnvironment().settings = &settings_;
  return true;
}

void EngineApp::deleteOutputFile() { platform::removeFile(options_.outputFile); }

}  // namespace engine
