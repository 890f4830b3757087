/*
 * Turns the argument list into engine options and rejects any set in which two files coincide.
 * Options are written as they are read, so after a false return they may be partly changed.
 */
#include "engine/run/command_line.h"

#include <iterator>

#include "platform/file_system.h"

namespace engine {

namespace {

// Returns the option's own string for the caller to assign, or null for a letter that names no
// file. Letters are case-sensitive.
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

// Two file options naming one file would destroy the input (emptied as the
// progress file, replaced by the answers or the log) before it is read.
bool filesAreDistinct(const EngineOptions& options) {
  const std::string* files[] = {&options.inputFile, &options.outputFile, &options.logFile,
                                &options.progressFile};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    // Starting at i + 1 compares each of the 6 pairs once and no file with itself.
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      if (platform::sameFile(*files[i], *files[j])) return false;
    }
  }
  return true;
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
      // The next argument is taken as the value whatever it looks like: "-i" followed by "-D"
      // names a file "-D" and does not turn on debug.
      if (i + 1 >= arguments.size()) return false;
      *file = arguments[++i];
    } else {
      return false;
    }
  }
  // Checked last, when overrides are settled, so defaults count too: "-o .\input.txt" alone fails
  // against the default input file.
  return filesAreDistinct(options);
}

}  // namespace engine
