/*
 * Converts field values between their text form and record bytes: the pack functions check and
 * encode, returning nothing for input they cannot represent, and the show functions make printable
 * text. Numbers share one figure parser, while the two segmented show functions walk their bytes
 * through forEachSegment. segmentedLength finds where such a field ends before it can be cut out
 * of a record.
 */
#include "subdrivers/network/field_codec.h"

#include <cstdio>

namespace network {

namespace {

constexpr char kCr = 0x0D;
constexpr char kFormFeed = 0x0C;

// Gives -1 for a character the type does not allow, which packFigures turns into no result.
int figureValue(char c, bool decimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (decimal) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string hexByte(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// The unsigned cast matters: where char is signed, bytes from 80 up would be negative and fall
// below 0x20.
char shownCharacter(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte == 0) return ' ';
  return byte < 0x20 ? '?' : c;
}

std::string quoted(std::string_view text) {
  std::string shown = "\"";
  for (char c : text) shown.push_back(shownCharacter(c));
  return shown + "\"";
}

// Calls `segment(attribute, text, separator)` for each segment of a type-5
// or type-6 field; the separator is 0D, 0C or 0 when the bytes end first.
template <class Segment>
void forEachSegment(std::string_view bytes, Segment&& segment) {
  std::size_t at = 0;
  while (at + 2 <= bytes.size()) {
    auto attribute = static_cast<unsigned char>(bytes[at]);
    std::size_t length = static_cast<unsigned char>(bytes[at + 1]);
    // substr cuts the text at the end of the bytes, so a length byte that promises too much gives
    // a shorter segment and the separator 0.
    std::string_view text = bytes.substr(at + 2, length);
    at += 2 + text.size();
    char separator = at < bytes.size() ? bytes[at++] : '\0';
    segment(attribute, text, separator);
    if (separator != kCr) return;
  }
}

}  // namespace

std::optional<std::string> packFigures(std::string_view value, bool decimal,
                                       std::optional<int> length) {
  std::string bytes;
  std::size_t at = 0;
  // An odd count leaves an even rest for the loop, which reads in pairs: "123" becomes 01 23, and
  // with a length of 4, 00 00 01 23.
  if (value.size() % 2 == 1) {
    int alone = figureValue(value[0], decimal);
    if (alone < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(alone));
    at = 1;
  }
  for (; at < value.size(); at += 2) {
    int high = figureValue(value[at], decimal);
    int low = figureValue(value[at + 1], decimal);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  if (length) {
    // This test also keeps the unsigned subtraction below from wrapping round.
    if (bytes.size() > static_cast<std::size_t>(*length)) return std::nullopt;
    bytes.insert(0, static_cast<std::size_t>(*length) - bytes.size(), '\0');
  }
  return bytes;
}

std::optional<std::string> packText(std::string_view value, std::optional<int> length) {
  std::string bytes(value);
  if (length) {
    if (bytes.size() > static_cast<std::size_t>(*length)) return std::nullopt;
    bytes.append(static_cast<std::size_t>(*length) - bytes.size(), ' ');
  }
  return bytes;
}

std::optional<std::string> packAttributeText(std::string_view value) {
  // The size is given because the literal starts with zero bytes, at which a plain conversion
  // would stop.
  if (value.empty()) return std::string("\0\0\x0C", 3);
  std::string bytes;
  std::size_t at = 0;
  // Each round takes one segment. "0102AB0C" gives the head 01 02, the text AB and the end 0C, so
  // the bytes are 01 02 41 42 0C.
  for (;;) {
    std::optional<std::string> head = packFigures(value.substr(at, 4), false, 2);
    // Packing to two bytes would pad a cut-off head with zeros and let it pass, so the size is
    // tested as well.
    if (value.size() < at + 4 || !head) return std::nullopt;
    std::size_t length = static_cast<unsigned char>((*head)[1]);
    if (value.size() < at + 4 + length + 2) return std::nullopt;
    bytes += *head;
    bytes += value.substr(at + 4, length);
    std::optional<std::string> end = packFigures(value.substr(at + 4 + length, 2), false, 1);
    if (!end || ((*end)[0] != kCr && (*end)[0] != kFormFeed)) return std::nullopt;
    bytes += *end;
    at += 4 + length + 2;
    // The last segment must use up the value; characters after its 0C make the whole value
    // invalid.
    if ((*end)[0] == kFormFeed) return at == value.size() ? std::optional(bytes) : std::nullopt;
  }
}

std::optional<std::string> packCounted(std::string_view value) {
  // The count has to fit the single length byte.
  if (value.size() > 255) return std::nullopt;
  std::string bytes(1, static_cast<char>(value.size()));
  bytes += value;
  return bytes;
}

int compareNumbers(std::string_view a, std::string_view b) {
  // At equal width the first differing byte decides, so 05 and 00 05 compare equal. The bytes are
  // compared unsigned, which puts 80 above 7F.
  std::size_t width = std::max(a.size(), b.size());
  std::string left = std::string(width - a.size(), '\0') + std::string(a);
  std::string right = std::string(width - b.size(), '\0') + std::string(b);
  for (std::size_t i = 0; i < width; ++i) {
    auto x = static_cast<unsigned char>(left[i]);
    auto y = static_cast<unsigned char>(right[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::string showFigures(std::string_view bytes) {
  if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) == 0xFF) return "100";
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    // The high half comes first: 3A shows as "3?".
    for (int half : {byte >> 4, byte & 0x0F}) {
      text.push_back(half > 9 ? '?' : static_cast<char>('0' + half));
    }
  }
  return text;
}

std::string showHex(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += hexByte(static_cast<unsigned char>(c));
  return text;
}

std::string showText(std::string_view bytes) { return quoted(bytes); }

std::string showSegments(std::string_view bytes) {
  std::string text;
  forEachSegment(bytes, [&text](unsigned char, std::string_view segment, char) {
    // Even an empty segment adds its two quotes, so the text is empty only before the first one.
    if (!text.empty()) text += ":";
    text += quoted(segment);
  });
  return text;
}

std::string showAttributeText(std::string_view bytes) {
  std::string text = "\"";
  forEachSegment(bytes, [&text](unsigned char attribute, std::string_view segment, char end) {
    // The length shown is that of the text found: a length byte of 05 with only two characters
    // left shows as 02.
    text += hexByte(attribute) + hexByte(static_cast<unsigned char>(segment.size()));
    for (char c : segment) text.push_back(shownCharacter(c));
    if (end == kCr) text += "0D";
    if (end == kFormFeed) text += "0C";
  });
  return text + "\"";
}

std::string showCounted(std::string_view bytes) {
  // The empty case is handled apart because substr(1) would throw on it.
  return bytes.empty() ? "\"\"" : quoted(bytes.substr(1));
}

std::optional<std::size_t> segmentedLength(std::string_view bytes, std::size_t start) {
  // A length byte can itself have the value 0C or 0D and must not be taken for a separator. With
  // 00 0C, twelve ordinary characters and 0C, the second byte is skipped and the result is 15.
  std::size_t lengthByte = start + 1;
  for (std::size_t at = start; at < bytes.size(); ++at) {
    if (at == lengthByte) continue;
    if (bytes[at] == kFormFeed) return at + 1 - start;
    // After a 0D come the next segment's attribute and then its length byte, two places on.
    if (bytes[at] == kCr) lengthByte = at + 2;
  }
  return std::nullopt;
}

}  // namespace network
