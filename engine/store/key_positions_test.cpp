#include "engine/store/key_positions.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace engine {
namespace {

// The map against std::map under a long mix of inserts and erases, with
// keys that crowd into few places (one scale, PLUs close together) and
// growth from empty: every erase must leave each other key findable.
TEST(KeyPositionsTest, AgreesWithAPlainMapThroughInsertsErasesAndGrowth) {
  KeyPositions positions;
  std::map<std::uint64_t, std::uint32_t> expected;
  std::mt19937 random(7);
  for (std::uint32_t step = 0; step < 200000; ++step) {
    std::uint64_t key = (std::uint64_t{3} << 32) | (random() % 5000);
    if (random() % 3 == 0) {
      KeyPositions::Entry* found = positions.find(key);
      ASSERT_EQ(found != nullptr, expected.count(key) == 1) << step;
      if (found != nullptr) {
        positions.erase(found);
        expected.erase(key);
      }
    } else {
      auto [entry, added] = positions.insert(key, step);
      ASSERT_EQ(added, expected.count(key) == 0) << step;
      if (added) expected[key] = step;
      EXPECT_EQ(entry->first, expected[key]);
    }
  }
  ASSERT_EQ(positions.size(), expected.size());
  for (const auto& [key, slot] : expected) {
    ASSERT_NE(positions.find(key), nullptr) << key;
    EXPECT_EQ(positions.find(key)->first, slot);
  }
  positions.release();
  EXPECT_EQ(positions.find(expected.begin()->first), nullptr);
}

TEST(KeyPositionsTest, AReservedMapKeepsItsEntriesInPlace) {
  KeyPositions positions;
  positions.reserve(1000);
  KeyPositions::Entry* first = positions.insert(1, 0).first;
  for (std::uint32_t i = 2; i <= 1000; ++i) positions.insert(i, i);
  EXPECT_EQ(positions.find(1), first);
}

}  // namespace
}  // namespace engine
