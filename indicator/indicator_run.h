#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace indicator {

/// What one start of the progress indicator runs: the engine beside the
/// indicator, with the indicator's own arguments, and the progress file the
/// bar follows.
struct IndicatorRun {
  std::string programDirectory;  ///< ends with "/"
  std::vector<std::string> engineArguments;
  /// The engine's files as its options name them, defaults included.
  std::string inputFile = ".\\input.txt";
  std::string outputFile = ".\\output.txt";
  std::string logFile = ".\\log.txt";
  std::string progressFile = ".\\progress.txt";

  /// The engine: the program directory followed by "kelvra".
  std::string enginePath() const;
  /// The private settings file, "kelvra_ind.ini" in the program directory.
  std::string settingsPath() const;
  /// A file as the engine, started in the program directory, opens it: a
  /// relative name is taken from the program directory.
  std::string pathOf(const std::string& file) const;
  std::string progressPath() const { return pathOf(progressFile); }
  /// True when the progress file is one of the engine's other files (the
  /// engine then refuses its command line, and the file must stay).
  bool progressIsAnotherFile() const;
};

/// Reads the indicator's command line. `arguments[0]` is the program path:
/// its folder is the program directory (a relative folder is taken from
/// `currentFolder`; a bare name, found through the search path, from
/// `runningProgram`, the program file itself). Every other argument goes
/// to the engine unchanged; "-i", "-o", "-l" and "-p" with the argument
/// after each name the engine's files (the last one given counts).
IndicatorRun indicatorRunOf(const std::vector<std::string>& arguments,
                            std::string_view currentFolder, std::string_view runningProgram);

}  // namespace indicator
