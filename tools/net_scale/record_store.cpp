/*
 * Keeps a scale's records in one ordered map per file and carries out requests on them. answer()
 * picks the map by the request's second byte, then acts by opcode, taking the variable-length
 * requests before those that must end in exactly one key. Records have at least four bytes, so the
 * one-byte status replies cannot be mistaken for one.
 */
#include "tools/net_scale/record_store.h"

namespace net_scale {

namespace {

constexpr unsigned char kRead = 0xF0, kWrite = 0xF1, kClear = 0xF2, kDelete = 0xF3,
                        kReadNext = 0xF7;
constexpr std::size_t kKeySize = 4;

const std::string kDone(1, '\x06');
const std::string kBadRequest(1, '\xE0');
const std::string kNotFound(1, '\xE2');
const std::string kFull(1, '\xE3');

/// The key at the start of `bytes` (at least four of them).
std::uint32_t keyOf(std::string_view bytes) {
  std::uint32_t key = 0;
  // Bytes 00 00 01 02 give 258. The cast keeps a byte from 0x80 up from being sign-extended over
  // the higher bits where char is signed.
  for (std::size_t i = 0; i < kKeySize; ++i) key = key << 8 | static_cast<unsigned char>(bytes[i]);
  return key;
}

std::string found(const std::map<std::uint32_t, std::string>& records,
                  std::map<std::uint32_t, std::string>::const_iterator at) {
  return at == records.end() ? kNotFound : at->second;
}

}  // namespace

void RecordStore::put(int file, std::string_view record) {
  files_[static_cast<std::size_t>(file) & 0xFF].insert_or_assign(keyOf(record),
                                                                 std::string(record));
}

std::string RecordStore::write(Records& records, std::string_view record) const {
  if (record.size() < kKeySize) return kBadRequest;
  std::uint32_t key = keyOf(record);
  // With a capacity of 2 and keys 1 and 2 held, key 3 is refused, but a new record for key 2 still
  // replaces the old one.
  if (capacity_ && records.size() >= *capacity_ && records.count(key) == 0) return kFull;
  records.insert_or_assign(key, std::string(record));
  return kDone;
}

std::string RecordStore::answer(std::string_view request) {
  if (request.size() < 2) return kBadRequest;
  Records& records = files_[static_cast<unsigned char>(request[1])];
  std::string_view rest = request.substr(2);
  auto opcode = static_cast<unsigned char>(request[0]);
  if (opcode == kWrite) return write(records, rest);
  if (opcode == kClear && rest.empty()) {
    records.clear();
    return kDone;
  }
  if (rest.size() != kKeySize) return kBadRequest;
  std::uint32_t key = keyOf(rest);
  if (opcode == kRead) return found(records, records.find(key));
  // Key 0 asks for the first record, whatever its key (a record keyed 0 included).
  if (opcode == kReadNext) {
    // The driver can walk a file by passing back the last key: with keys 5 and 9, key 0 gives 5, 5
    // gives 9, and 9 gives not found.
    return found(records, key == 0 ? records.begin() : records.upper_bound(key));
  }
  if (opcode == kDelete) return records.erase(key) == 1 ? kDone : kNotFound;
  return kBadRequest;
}

}  // namespace net_scale
