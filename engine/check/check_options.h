#pragma once

#include <string>
#include <vector>

namespace engine {

/// The options of kelvra-check.
struct CheckOptions {
  bool help = false;              ///< --help
  bool quiet = false;             ///< --quiet: errors and warnings only, no summary
  bool werror = false;            ///< --werror: warnings fail the check as errors do
  std::string preview;            ///< --preview FILE: preview the run of FILE instead
  std::string callerMode = "bo";  ///< "gui" with -G (a preview's caller mode)
};

/// Parses the arguments after the program name. False for an unknown
/// argument, --preview without its file, or -G without --preview.
bool parseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options);

/// The text of --help.
const char* checkUsage();

}  // namespace engine
