/*
 * Turns the command line into a VexoStart: the first argument helps to find the program directory,
 * the others are searched for the two user switches.
 */
#include "configurator/data/vexo_start.h"

#include "common/program_directory.h"

namespace configurator {

VexoStart vexoStartOf(const std::vector<std::string>& arguments, std::string_view currentFolder,
                      std::string_view runningProgram) {
  VexoStart start;
  start.programDirectory = common::programDirectoryOf(
      arguments.empty() ? std::string_view() : arguments[0], currentFolder, runningProgram);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    start.serviceUser |= argument == "-VEXOUSER" || argument == "-vexouser";
    start.standardUser |= argument == "-standarduser" || argument == "-STANDARDUSER";
  }
  // Settled after the loop, so the order of the switches does not matter.
  if (start.standardUser) start.serviceUser = false;
  return start;
}

}  // namespace configurator
