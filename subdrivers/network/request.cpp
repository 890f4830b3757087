/*
 * Turns a split command line into the bytes of one request, or into an error line that ends with
 * the command line itself. Mode, file number and key are checked before anything is built. A write
 * passes on to buildRecord and returns its errors unchanged; reads and deletes pick the one-record
 * or whole-file opcode by the key's value.
 */
#include "subdrivers/network/request.h"

#include <cctype>
#include <cstdint>

#include "subdrivers/network/field_codec.h"

namespace network {

namespace {

RecordResult lineError(const std::string& code, const RecordContext& context) {
  return {false, {}, code + "," + std::to_string(context.scale) + "," + context.line};
}

bool allHex(const std::string& text) {
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A hexadecimal field as exactly `size` bytes, zero bytes in front; nothing
// when it is empty or needs more bytes.
std::optional<std::string> packedHex(const std::string& text, int size) {
  if (text.empty()) return std::nullopt;
  return packFigures(text, false, size);
}

std::uint32_t keyValue(const std::string& bytes) {
  std::uint32_t value = 0;
  // Most significant byte first: 00 00 01 23 gives 0x123. The cast keeps bytes from 0x80 up from
  // being sign-extended over the higher bits.
  for (char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

}  // namespace

std::optional<int> definitionFileNumber(const std::vector<std::string>& fields) {
  // The empty field is refused here because allHex accepts empty text and std::stoi would throw on
  // it.
  if (fields.size() < 3 || fields[2].empty() || !allHex(fields[2])) return std::nullopt;
  return std::stoi(fields[2].substr(0, 2), nullptr, 16);
}

RecordResult buildRequest(const RecordContext& context, const std::vector<std::string>& fields,
                          int fileNumber) {
  RecordResult badLine = lineError("\"EP5\"", context);
  if (fields.size() < 2 || fields[1].size() != 1) return badLine;
  const char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
  if (mode != 'R' && mode != 'W' && mode != 'D' && mode != 'S') return badLine;
  if (fields.size() < 4 || !allHex(fields[3])) return badLine;
  std::optional<std::string> file = packedHex(fields[2], 1);
  std::optional<std::string> key = packedHex(fields[3], 4);
  if (!file || !key) return badLine;
  if ((mode == 'R' || mode == 'D') && fields.size() > 4) return lineError("\"EP1\"", context);
  if (mode == 'S') return lineError("\"S mode not implemented.\"", context);

  // Comparing the key as a number makes "0" and "00" both mean the whole file.
  const std::uint32_t keyNumber = keyValue(*key);
  std::string request;
  if (mode == 'W') {
    RecordResult record = buildRecord(context, fields, fileNumber, keyNumber);
    if (!record.ok) return record;
    request.reserve(2 + record.value.size());
    request += static_cast<char>(kWrite);
    request += *file;
    request += record.value;
  } else if (keyNumber == 0) {
    request += static_cast<char>(mode == 'R' ? kReadAll : kDeleteAll);
    request += *file;
    // Reading a whole file still carries four zero key bytes (F7 25 00 00 00 00); deleting one
    // ends after the file number (F2 05).
    if (mode == 'R') request.append(4, '\0');
  } else {
    request += static_cast<char>(mode == 'R' ? kReadOne : kDeleteOne);
    request += *file;
    request += *key;
  }
  return {true, std::move(request), {}};
}

}  // namespace network
