/*
 * Trims text, changes its case and reads numbers from it by comparing byte values, so only ASCII
 * letters, figures and blanks are recognised. The number readers share readSign(), which moves a
 * position past white space and one sign; each takes its figures from there and applies the sign
 * last. Text after the number is ignored, and a failed read gives 0 rather than an error.
 */
#include "common/text_util.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace common {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The result is a view into the caller's characters, so it must not outlive them. Text of blanks
// alone gives an empty view, since the second loop stops at `start`.
std::string_view trimBlanks(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && isBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

std::string toUpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Bytes from 0x80 up fall outside the range whether char is signed or not, so UTF-8 sequences
    // pass through unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string toLowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace common

namespace common {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space; returns the sign and leaves `pos` after it.
bool readSign(std::string_view text, size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  // One sign is taken: in "--5" the second is no figure, so the number reads as 0.
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  return negative;
}

}  // namespace

std::int32_t parseDecimalInt(std::string_view text) {
  size_t pos = 0;
  bool negative = readSign(text, pos);
  // 64 bits hold the capped value times ten plus a figure. The cap is 2147483648, not INT32_MAX,
  // so that "-2147483648" still reaches INT32_MIN exactly.
  std::int64_t value = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) {
    value = value * 10 + (text[pos] - '0');
    if (value > 2147483648LL) value = 2147483648LL;  // stop growing; clamped below
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

double parseDecimalReal(std::string_view text) {
  size_t pos = 0;
  bool negative = readSign(text, pos);
  size_t start = pos;
  bool figures = false;
  while (pos < text.size() && isDigit(text[pos])) ++pos, figures = true;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos, figures = true;
  }
  if (!figures) return 0.0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // The exponent counts only with a figure in it: for "1e+" `pos` stays at the "e" and the
    // result is 1.
    if (exponent < text.size() && isDigit(text[exponent])) {
      pos = exponent;
      while (pos < text.size() && isDigit(text[pos])) ++pos;
    }
  }
  double value = 0.0;
  // from_chars refuses a leading "+", so the range starts after the sign.
  auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the range of a double: what the standard conversion gives (infinity or 0).
    value = std::strtod(std::string(text.substr(start, pos - start)).c_str(), nullptr);
  }
  return negative ? -value : value;
}

}  // namespace common
