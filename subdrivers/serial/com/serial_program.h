#pragma once

#include <string>
#include <vector>

#include "subdrivers/serial/com/line_protocol.h"
#include "subdrivers/serial/com/settings_table.h"

namespace serial {

/// Fills the settings from the command line (`arguments[0]` is the program
/// path): -i, -o, -l, -c, -p take the next argument as their value, -d and
/// -v stand alone, anything else is skipped. An option that needs a value
/// but stands last is skipped too. False when the table ran full (the rest
/// of the command line is then ignored).
bool readCommandLine(const std::vector<std::string>& arguments, SettingsTable& settings);

/// The program's directory from its path: quotes removed, everything up to
/// and with the last "/" or "\" (at most 259 characters); empty when the
/// path has no directory.
std::string programDirectoryOf(std::string path);

/// The short usage a person gets with --help: the options and their defaults.
std::string serialUsage(const std::string& name);

/// Runs a serial program from start to end with the line protocol given;
/// its exit code (the result: 0, 1 or 2).
int runSerialProgram(LineProtocol& protocol, const std::vector<std::string>& arguments);

}  // namespace serial
