#pragma once

#include <cstdint>
#include <string>

namespace common {

/// One line of a file, without its CR LF.
struct TextLine {
  std::int32_t number = 0;  ///< position in its file from 1; 0 for a line made in memory
  std::string text;
};

}  // namespace common
