#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/text_line_list.h"

namespace plugins {

/// The files a conversion plug-in is given, as the engine passes them.
struct PlugInFiles {
  std::string input;          ///< -i (accepted, not used)
  std::string configuration;  ///< -c
  std::string output;         ///< -o: the file the plug-ins rewrite
  std::string log;            ///< -l (accepted, not used)
};

/// Reads "-i", "-c", "-o" and "-l", each followed by its value, in any
/// order; a later option replaces an earlier one. False for anything else.
bool parsePlugInCommandLine(int argc, char** argv, PlugInFiles& files);

/// What a plug-in's rewrite rule reports.
enum class Outcome { Success, Failure };

/// The whole program `name`: answers a sole --version or --help (exit 0),
/// else parses the command line (an error ends it with `failureCode` before
/// any file is touched), runs `rewrite` and maps its outcome to
/// `successCode` or `failureCode`. File errors of the text file routines
/// are printed on standard output.
int runPlugIn(std::string_view name, int argc, char** argv, int successCode, int failureCode,
              const std::function<Outcome(const PlugInFiles&)>& rewrite);

/// Reads a file's CR LF lines (text after the last CR LF is dropped).
bool readLines(const std::string& path, common::TextLineList& lines);
/// Writes the texts of `lines` exactly, in binary mode, emptying the file first.
bool writeLines(const std::string& path, const common::TextLineList& lines);

}  // namespace plugins
