#pragma once

#include <string>

#include "platform/os_file.h"

namespace platform {

/// The C runtime's mode for `mode` followed by `extra` (the system's own
/// letters): always binary, as the text modes' CR LF handling is our own.
std::string streamMode(OpenMode mode, const char* extra);

inline bool isTextMode(OpenMode mode) {
  return mode == OpenMode::ReadText || mode == OpenMode::WriteText || mode == OpenMode::AppendText;
}

}  // namespace platform
