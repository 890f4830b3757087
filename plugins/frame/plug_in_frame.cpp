/*
 * Gives conversion plug-ins a common main program. runPlugIn lets a version or help request be
 * answered first, then has the arguments parsed into a PlugInFiles, hands that to the caller's
 * rewrite function and turns the outcome into an exit code.
 */
#include "plugins/frame/plug_in_frame.h"

#include <iostream>
#include <string>
#include <string_view>

#include "common/program_info.h"

namespace plugins {

bool parsePlugInCommandLine(int argc, char** argv, PlugInFiles& files) {
  // Options and values come in pairs; with no arguments at all the result is true and `files`
  // stays as it was.
  for (int i = 1; i < argc; i += 2) {
    std::string_view option = argv[i];
    // The last test catches an option without a value: for `-i a -o`, argc is 4 and i reaches 3.
    if (option.size() != 2 || option[0] != '-' || i + 1 >= argc) return false;
    std::string value = argv[i + 1];
    switch (option[1]) {
      case 'i':
        files.input = value;
        break;
      case 'c':
        files.configuration = value;
        break;
      case 'o':
        files.output = value;
        break;
      case 'l':
        files.log = value;
        break;
      default:
        return false;
    }
  }
  return true;
}

int runPlugIn(std::string_view name, int argc, char** argv, int successCode, int failureCode,
              const std::function<Outcome(const PlugInFiles&)>& rewrite) {
  const std::string usage = "usage: " + std::string(name) +
                            " -i input -c configuration -o output -l log\n"
                            "Exit code " +
                            std::to_string(successCode) + " on success, " +
                            std::to_string(failureCode) + " on failure; see " + std::string(name) +
                            "(1).\n";
  // Must come before parsing, which would reject `--help` for its length.
  if (common::answerAboutRequest({argv, argv + argc}, name, usage, std::cout)) return 0;
  PlugInFiles files;
  if (!parsePlugInCommandLine(argc, argv, files)) return failureCode;
  return rewrite(files) == Outcome::Success ? successCode : failureCode;
}

bool readLines(const std::string& path, common::TextLineList& lines) {
  return common::TextLineList::readFile(path, lines);
}

bool writeLines(const std::string& path, const common::TextLineList& lines) {
  return common::TextLineList::writeFile(path, lines, true, false);
}

}  // namespace plugins
