#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

/// One line of a file, without its CR LF.
struct TextLine {
  std::int32_t number = 0;  ///< position in its file from 1; 0 for a line made in memory
  std::string text;
};

/// A line whose text lies elsewhere (a TextLine or a record's buffer); valid
/// while that text is unchanged.
struct TextLineRef {
  TextLineRef(std::int32_t lineNumber, std::string_view lineText)
      : number(lineNumber), text(lineText) {}
  TextLineRef(const TextLine& line)  // NOLINT(google-explicit-constructor): a line is its view
      : number(line.number), text(line.text) {}

  std::int32_t number = 0;
  std::string_view text;
};

}  // namespace common
