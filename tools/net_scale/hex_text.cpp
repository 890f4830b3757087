/*
 * Reads and writes bytes as hexadecimal text; what hexBytes() writes, parseHex() reads back to the
 * same bytes.
 */
#include "tools/net_scale/hex_text.h"

namespace net_scale {

namespace {

int figureValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// On failure the bytes of the pairs before the fault stay appended: "F0 2x" leaves F0.
bool parseHex(std::string_view text, std::string& bytes) {
  int high = -1;  // the first figure of a pair, until its second comes
  for (char c : text) {
    // Skipped even within a pair, so "F 0" is one byte.
    if (c == ' ' || c == '\t') continue;
    int value = figureValue(c);
    if (value < 0) return false;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  return high < 0;
}

std::string hexBytes(std::string_view bytes) {
  static constexpr char kFigures[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (char c : bytes) {
    // A plain char may be negative, and its shifted value would then index before kFigures.
    auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) text.push_back(' ');
    text.push_back(kFigures[byte >> 4]);
    text.push_back(kFigures[byte & 0x0F]);
  }
  return text;
}

}  // namespace net_scale
