#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

/// The lines of `bytes`, each ended by `end` ("\r\n" or "\n"); text after
/// the last end is no line.
inline std::vector<std::string> splitLines(const std::string& bytes, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find(end, start)) != std::string::npos;
       start = at + end.size()) {
    lines.push_back(bytes.substr(start, at - start));
  }
  return lines;
}

/// A byte string from byte values: bytes({0xF0, 0x25}).
inline std::string bytes(std::initializer_list<int> values) {
  std::string text;
  for (int value : values) text.push_back(static_cast<char>(value));
  return text;
}

/// Lines written one a line with CR LF.
inline std::string crLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace testing_support
