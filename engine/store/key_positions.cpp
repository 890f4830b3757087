#include "engine/store/key_positions.h"

#include <utility>

namespace engine {

namespace {

// Keys are a scale and a PLU number side by side: mixed, so that the PLUs
// of one scale spread over the array.
std::uint64_t mixed(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  return key ^ (key >> 33);
}

std::size_t placesFor(std::size_t count) {
  std::size_t places = 16;
  while (places / 4 * 3 < count) places *= 2;
  return places;
}

}  // namespace

std::size_t KeyPositions::placeOf(std::uint64_t key) const {
  return static_cast<std::size_t>(mixed(key)) & (places_.size() - 1);
}

KeyPositions::Entry* KeyPositions::find(std::uint64_t key) {
  if (size_ == 0) return nullptr;
  for (std::size_t i = placeOf(key);; i = (i + 1) & (places_.size() - 1)) {
    Entry& entry = places_[i];
    if (entry.first == kNoSlot) return nullptr;
    if (entry.key == key) return &entry;
  }
}

std::pair<KeyPositions::Entry*, bool> KeyPositions::insert(std::uint64_t key, std::uint32_t slot) {
  if (places_.size() / 4 * 3 <= size_) rehash(places_.empty() ? 16 : places_.size() * 2);
  std::size_t i = placeOf(key);
  for (;; i = (i + 1) & (places_.size() - 1)) {
    Entry& entry = places_[i];
    if (entry.first == kNoSlot) break;
    if (entry.key == key) return {&entry, false};
  }
  places_[i] = {key, slot, slot};
  ++size_;
  return {&places_[i], true};
}

void KeyPositions::erase(Entry* entry) {
  // Backward shift: the entries after the freed place that could have
  // stood in it move up, so a search never stops at a hole too early.
  std::size_t mask = places_.size() - 1;
  auto hole = static_cast<std::size_t>(entry - places_.data());
  for (std::size_t i = (hole + 1) & mask; places_[i].first != kNoSlot; i = (i + 1) & mask) {
    std::size_t home = placeOf(places_[i].key);
    // Moves when its home is not between the hole (exclusive) and i.
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      places_[hole] = places_[i];
      hole = i;
    }
  }
  places_[hole].first = kNoSlot;
  --size_;
}

void KeyPositions::reserve(std::size_t count) {
  if (placesFor(count) > places_.size()) rehash(placesFor(count));
}

void KeyPositions::rehash(std::size_t places) {
  std::vector<Entry> old = std::exchange(places_, std::vector<Entry>(places, Entry{0, kNoSlot, 0}));
  for (const Entry& entry : old) {
    if (entry.first == kNoSlot) continue;
    std::size_t i = placeOf(entry.key);
    while (places_[i].first != kNoSlot) i = (i + 1) & (places - 1);
    places_[i] = entry;
  }
}

void KeyPositions::release() {
  places_ = std::vector<Entry>();
  size_ = 0;
}

}  // namespace engine
