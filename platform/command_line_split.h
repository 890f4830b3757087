#pragma once

#include <string>
#include <vector>

namespace platform {

/// The splitting behind splitCommandLine, the same on every system: blanks
/// and tabs separate, double quotes group (and are removed), a quote pair
/// with nothing in it is an empty argument. Only what a backslash means
/// differs, so the caller says whether each one becomes a slash.
std::vector<std::string> splitQuotedCommandLine(const std::string& commandLine,
                                                bool backslashesBecomeSlashes);

}  // namespace platform
