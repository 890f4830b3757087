#include "subdrivers/network/field_splitter.h"

namespace network {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isRunCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '.';
}

// True when a quote at `at` can close a field: the line ends, or a comma or
// a blank follows.
bool canClose(std::string_view line, std::size_t at) {
  return at + 1 == line.size() || line[at + 1] == ',' || isBlank(line[at + 1]);
}

// The position of the quote that closes the quoted field opening at `open`,
// or npos when there is none.
std::size_t closingQuote(std::string_view line, std::size_t open) {
  for (std::size_t at = open + 1; at < line.size(); ++at) {
    if (line[at] != '"') continue;
    if (line.substr(at, 3) == "\":\"") {
      // A join; the character after it is text unless it closes the field.
      at += 3;
      if (at < line.size() && line[at] == '"' && canClose(line, at)) return at;
      continue;
    }
    if (line[at - 1] != '\\') return at;
  }
  return std::string_view::npos;
}

}  // namespace

bool splitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  bool fieldInSegment = false;  // since the last comma
  std::size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    if (c == ',') {
      if (!fieldInSegment) fields.emplace_back();
      fieldInSegment = false;
      ++at;
    } else if (isBlank(c)) {
      ++at;
    } else if (c == '"') {
      if (at + 1 == line.size()) return false;
      std::size_t close = closingQuote(line, at);
      if (close == std::string_view::npos) return false;
      fields.emplace_back(line.substr(at + 1, close - at - 1));
      fieldInSegment = true;
      at = close + 1;
    } else if (isRunCharacter(c)) {
      std::size_t end = at;
      while (end < line.size() && isRunCharacter(line[end])) ++end;
      fields.emplace_back(line.substr(at, end - at));
      fieldInSegment = true;
      at = end;
    } else {
      return false;
    }
  }
  if (!line.empty() && (line.back() == ',' || isBlank(line.back()))) fields.emplace_back();
  return true;
}

std::optional<int> decimalFigures(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace network
