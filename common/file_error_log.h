#pragma once

#include <string>

namespace common {

/// Receives the "open error -> {name}", "read error -> {name}" and
/// "write error -> {name}" lines of the text file routines. The engine sends
/// them to its run log; the plug-ins print them on standard output, which is
/// also what happens until a program installs a sink of its own.
using FileErrorSink = void (*)(const std::string& text);

/// Installs the process-wide sink; set once at start-up, before other threads run.
void setFileErrorSink(FileErrorSink sink);
void reportFileError(const std::string& text);

}  // namespace common
