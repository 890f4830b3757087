#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// The version of this build of the system, the same for every program.
std::string_view systemVersion();

/// Answers a person asking a program about itself: when `--version` or
/// `--help` is the program's only argument (`arguments` includes the
/// program path first), writes "<name> <version>" or `usage` to `out` and
/// returns true; the program then ends with 0 without touching any file.
/// Callers such as the engine and the configuration program only ever pass
/// options of one letter after a dash, so their runs never come here.
bool answerAboutRequest(const std::vector<std::string>& arguments, std::string_view name,
                        std::string_view usage, std::ostream& out);

/// The name a program was started by, from its path (argv[0]): without
/// its folder and without a ".exe" ending, so that it reads the same on
/// every system.
std::string_view programNameOf(std::string_view path);

}  // namespace common
