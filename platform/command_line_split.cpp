/*
 * Cuts a command line into arguments in one pass, with one flag for being inside quotes and one
 * for having begun an argument.
 */
#include "platform/command_line_split.h"

#include <utility>

namespace platform {

std::vector<std::string> splitQuotedCommandLine(const std::string& commandLine,
                                                bool backslashesBecomeSlashes) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      // Marks an argument even if no character follows, so a "" b gives three arguments, the
      // second empty.
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current.push_back(c == '\\' && backslashesBecomeSlashes ? '/' : c);
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace platform
