#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Where the entries of one key lie in a list: the first and the last
/// slot. A map from 64-bit keys to them, held in one array (open
/// addressing, linear probing), 16 bytes a key with no allocation per key,
/// for a preset database of a million PLUs.
class KeyPositions {
 public:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  struct Entry {
    std::uint64_t key;
    std::uint32_t first;  ///< kNoSlot marks a free place
    std::uint32_t last;
  };

  /// The entry of `key`, or nullptr. Valid until the next insert or erase.
  Entry* find(std::uint64_t key);
  /// The entry of `key`, made with `first` and `last` set to `slot` when
  /// there was none (second: true then).
  std::pair<Entry*, bool> insert(std::uint64_t key, std::uint32_t slot);
  void erase(Entry* entry);
  /// Makes room for `count` keys in all, so that adding them moves nothing.
  void reserve(std::size_t count);
  std::size_t size() const { return size_; }
  /// Forgets every key and gives the memory back.
  void release();

 private:
  std::size_t placeOf(std::uint64_t key) const;
  void rehash(std::size_t places);

  std::vector<Entry> places_;  // a power of two, at most three quarters used
  std::size_t size_ = 0;
};

}  // namespace engine
