#pragma once

#include <string>
#include <vector>

namespace configurator {

/// One run of the engine for a send: the engine beside the configuration
/// program, in its caller mode for the configuration program, on the four
/// files that "VexoGui.ini" names in its section "files".
struct EngineRun {
  std::string programDirectory;  ///< ends with "/"
  std::string inputFile, outputFile, logFile, progressFile;

  /// Reads the four names from the settings file in `programDirectory`.
  static EngineRun of(const std::string& programDirectory);

  /// The engine: the program directory followed by "kelvra".
  std::string enginePath() const;
  /// "-G", then "-i", "-o", "-l" and "-p", each with its file's name exactly
  /// as the settings give it (the engine runs in the program directory).
  std::vector<std::string> arguments() const;
  /// A file name as the engine, started in the program directory, finds it.
  std::string pathOf(const std::string& name) const;
};

}  // namespace configurator
