#include "engine/run/command_line.h"

#include "platform/file_system.h"

namespace engine {

namespace {

std::string* fileOption(char letter, EngineOptions& options) {
  switch (letter) {
    case 'i':
      return &options.inputFile;
    case 'o':
      return &options.outputFile;
    case 'l':
      return &options.logFile;
    case 'p':
      return &options.progressFile;
    default:
      return nullptr;
  }
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, EngineOptions& options) {
  if (!arguments.empty()) options.programDirectory = platform::folderOf(arguments[0]);
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() != 2 || argument[0] != '-') return false;
    char letter = argument[1];
    if (letter == 'G') {
      options.callerMode = "gui";
    } else if (letter == 'D') {
      options.debug = true;
    } else if (std::string* file = fileOption(letter, options)) {
      if (i + 1 >= arguments.size()) return false;
      *file = arguments[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace engine
