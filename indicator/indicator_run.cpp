#include "indicator/indicator_run.h"

#include <utility>

#include "platform/file_system.h"

namespace indicator {

namespace {

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The folder of `path` with its separator, or empty when it has none.
std::string_view folderPart(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

}  // namespace

std::string IndicatorRun::enginePath() const { return programDirectory + "kelvra"; }

std::string IndicatorRun::settingsPath() const { return programDirectory + "kelvra_ind.ini"; }

std::string IndicatorRun::pathOf(const std::string& file) const {
  return isAbsolute(file) ? file : programDirectory + file;
}

bool IndicatorRun::progressIsAnotherFile() const {
  for (const std::string* other : {&inputFile, &outputFile, &logFile}) {
    if (platform::sameFile(progressPath(), pathOf(*other))) return true;
  }
  return false;
}

IndicatorRun indicatorRunOf(const std::vector<std::string>& arguments,
                            std::string_view currentFolder, std::string_view runningProgram) {
  IndicatorRun run;
  std::string_view program = arguments.empty() ? std::string_view() : arguments[0];
  std::string_view folder = folderPart(program);
  if (folder.empty()) {
    run.programDirectory = std::string(folderPart(runningProgram));
  } else if (isAbsolute(folder)) {
    run.programDirectory = std::string(folder);
  } else {
    run.programDirectory = std::string(currentFolder) + "/" + std::string(folder);
  }
  std::pair<const char*, std::string*> files[] = {{"-i", &run.inputFile},
                                                  {"-o", &run.outputFile},
                                                  {"-l", &run.logFile},
                                                  {"-p", &run.progressFile}};
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    run.engineArguments.push_back(arguments[i]);
    for (auto& [option, file] : files) {
      if (arguments[i] == option && i + 1 < arguments.size()) *file = arguments[i + 1];
    }
  }
  return run;
}

}  // namespace indicator
