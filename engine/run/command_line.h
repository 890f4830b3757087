#pragma once

#include <string>
#include <vector>

namespace engine {

/// The engine's options, with their defaults.
struct EngineOptions {
  std::string programDirectory = ".";
  std::string callerMode = "bo";  ///< "gui" with -G
  bool debug = false;             ///< -D
  std::string inputFile = ".\\input.txt";
  std::string outputFile = ".\\output.txt";
  std::string logFile = ".\\log.txt";
  std::string progressFile = ".\\progress.txt";
};

/// Parses the engine's arguments (the first is the program path, which
/// gives the program directory). Every option is an argument of exactly two
/// characters, "-" and a letter: -G and -D stand alone, -i, -o, -l and -p
/// take the next argument. A later option overrides an earlier one. False
/// for anything else, for a file option without its value, or when two of
/// the input, output, log and progress files are one file.
bool parseCommandLine(const std::vector<std::string>& arguments, EngineOptions& options);

}  // namespace engine
