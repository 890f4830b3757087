/*
 * Checks each LF for a CR just before it, counting lines from 1, and stops at the first without
 * one; bytes after the last LF are the other fault.
 */
#include "common/line_ends.h"

namespace common {

std::optional<LineEndFault> firstLineEndFault(std::string_view bytes) {
  std::int32_t line = 1;
  std::size_t start = 0;  // where the line in hand begins
  for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos;
       lf = bytes.find('\n', lf + 1)) {
    if (lf == 0 || bytes[lf - 1] != '\r') return LineEndFault{LineEndFault::Kind::LfAlone, line};
    ++line;
    start = lf + 1;
  }
  if (start < bytes.size()) return LineEndFault{LineEndFault::Kind::NoLineEnd, line};
  return std::nullopt;
}

}  // namespace common
