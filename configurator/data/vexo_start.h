#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace configurator {

/// How the configuration program was started.
struct VexoStart {
  std::string programDirectory;  ///< ends with "/"
  bool standardUser = false;     ///< "-standarduser": level 0 without logging in
  bool serviceUser = false;      ///< "-VEXOUSER": the service user logs in
  std::string settingsPath() const { return programDirectory + "VexoGui.ini"; }
};

/// Reads the command line: the program directory as the progress
/// indicator finds its own, and the two switches in either spelling
/// ("-standarduser" or "-STANDARDUSER", "-VEXOUSER" or "-vexouser"); with
/// both, the standard user wins.
VexoStart vexoStartOf(const std::vector<std::string>& arguments, std::string_view currentFolder,
                      std::string_view runningProgram);

}  // namespace configurator
