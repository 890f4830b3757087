/*
 * Turns the command line into the paths and arguments of one engine run. The program directory is
 * settled first, since relative file names are later resolved against it; the arguments are copied
 * for the engine while the four file options are also noted here.
 */
#include "indicator/indicator_run.h"

#include <utility>

#include "common/program_directory.h"
#include "platform/file_system.h"

namespace indicator {

std::string IndicatorRun::enginePath() const { return programDirectory + "kelvra"; }

std::string IndicatorRun::settingsPath() const { return programDirectory + "kelvra_ind.ini"; }

std::string IndicatorRun::pathOf(const std::string& file) const {
  // Plain joining relies on the directory's closing slash: "/v/" and "p.txt" give "/v/p.txt".
  return platform::isAbsolutePath(file) ? file : programDirectory + file;
}

bool IndicatorRun::progressIsAnotherFile() const {
  for (const std::string* other : {&inputFile, &outputFile, &logFile}) {
    // Both sides are resolved first, so a relative and an absolute name of one file can match.
    if (platform::sameFile(progressPath(), pathOf(*other))) return true;
  }
  return false;
}

IndicatorRun indicatorRunOf(const std::vector<std::string>& arguments,
                            std::string_view currentFolder, std::string_view runningProgram) {
  IndicatorRun run;
  run.programDirectory = common::programDirectoryOf(
      arguments.empty() ? std::string_view() : arguments[0], currentFolder, runningProgram);
  std::pair<const char*, std::string*> files[] = {{"-i", &run.inputFile},
                                                  {"-o", &run.outputFile},
                                                  {"-l", &run.logFile},
                                                  {"-p", &run.progressFile}};
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    run.engineArguments.push_back(arguments[i]);
    for (auto& [option, file] : files) {
      // An option in last place has no value: the default stays, yet the engine still receives the
      // option.
      if (arguments[i] == option && i + 1 < arguments.size()) *file = arguments[i + 1];
    }
  }
  return run;
}

}  // namespace indicator
