#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace net_scale {

/// The 256 files of one simulated scale, each holding records ordered by
/// their key (the first four bytes, big-endian), and the scale's answer to
/// a request. Not safe for concurrent use: one scale's thread alone uses it.
class RecordStore {
 public:
  /// `capacity`: the most records a file takes by a write request (none: no limit).
  explicit RecordStore(std::optional<std::size_t> capacity) : capacity_(capacity) {}

  /// Stores `record` (at least four bytes) in `file`, replacing the record
  /// with the same key; the capacity does not apply (records loaded at start).
  void put(int file, std::string_view record);

  /// The reply to `request` (byte 0 the opcode, byte 1 the file number),
  /// after carrying it out:
  ///   F0 file key: the record with that key, else E2;
  ///   F7 file key: the first record whose key is greater (key 0: the first
  ///      record), else E2;
  ///   F1 file record: 06 once stored; E3 when the file is full and does not
  ///      hold the key; E0 when the record is shorter than a key;
  ///   F2 file: 06 once the file is emptied;
  ///   F3 file key: 06 once that record is deleted, else E2;
  ///   anything else, or a wrong length: E0.
  std::string answer(std::string_view request);

 private:
  using Records = std::map<std::uint32_t, std::string>;

  std::string write(Records& records, std::string_view record) const;

  std::array<Records, 256> files_;
  std::optional<std::size_t> capacity_;
};

}  // namespace net_scale
