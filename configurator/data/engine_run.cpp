/*
 * Builds what is needed to start the engine: its path, its arguments and the places of its files.
 * The directory is joined to names without a separator, so it must end with "/".
 */
#include "configurator/data/engine_run.h"

#include "common/profile_file.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

// The longest file name the settings may give.
constexpr std::size_t kLongestName = 259;

}  // namespace

EngineRun EngineRun::of(const std::string& programDirectory) {
  common::ProfileFile settings;
  settings.load(programDirectory + "VexoGui.ini");
  auto name = [&settings](const char* key) {
    return settings.text("files", key, "", kLongestName);
  };
  // The values fill the members in the order of their declaration; reordering either side would
  // swap the files.
  return {programDirectory, name("inputfile"), name("outputfile"), name("logfile"),
          name("progressfile")};
}

std::string EngineRun::enginePath() const { return programDirectory + "kelvra"; }

std::vector<std::string> EngineRun::arguments() const {
  return {"-G", "-i", inputFile, "-o", outputFile, "-l", logFile, "-p", progressFile};
}

std::string EngineRun::pathOf(const std::string& name) const {
  return platform::isAbsolutePath(name) ? name : programDirectory + name;
}

}  // namespace configurator
