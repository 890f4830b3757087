#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace testing_support {

/// Path of a built program of this build tree (<build>/bin/<name>, with
/// the ending the system gives programs).
inline std::string programPath(const std::string& name) {
  return platform::programFile(std::string(KELVRA_BIN_DIR) + "/" + name);
}

/// Starts a built program in `workingFolder` with `arguments` after its path.
inline bool startProgram(platform::ChildProcess& child, const std::string& name,
                         const std::string& workingFolder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), programPath(name));
  return child.start(arguments, workingFolder);
}

/// Runs a built program to its end and returns its exit code; -1 when it
/// could not be started or did not end within a minute (it is then killed).
inline int runProgram(const std::string& name, const std::string& workingFolder,
                      std::vector<std::string> arguments) {
  platform::ChildProcess child;
  if (!startProgram(child, name, workingFolder, std::move(arguments))) return -1;
  if (!child.waitFor(60000)) {
    child.terminate();
    child.waitFor(-1);
    return -1;
  }
  return child.exitCode();
}

}  // namespace testing_support
