/*
 * Checks that repeats are dropped only within a run to one destination, and that a set stays
 * usable while and after it is emptied from the front.
 */
#include "engine/base/record_set.h"

#include <gtest/gtest.h>

#include "tests/support/target_records.h"

namespace engine {
namespace {

using testing_support::joinedTargetLines;
using testing_support::targetRecord;

TEST(RecordSetTest, DropRepeatedLinesKeepsTheFirstOfEachRunToOneDestination) {
  RecordSet records;
  for (const char* line : {"a", "a", "b", "a", "c", "c"}) {
    records.addCopy(targetRecord("skap", "1", line));
  }
  // Scales 2 and 3 share one destination; scale 4 has its own.
  for (const char* scale : {"2", "3", "4", "4"}) records.addCopy(targetRecord("skap", scale, "d"));
  // The lines a a b a c c shrink to a b a c. Of the four d lines, scales 2 and 3 leave one and
  // scale 4 leaves another.
  records.dropRepeatedLines([](const DataRecord& kept, const DataRecord& next) {
    return (kept.scale() == "4") == (next.scale() == "4");
  });
  EXPECT_EQ(joinedTargetLines(records), "abacdd");
}

TEST(RecordSetTest, TakeFrontKeepsTheRestInPlace) {
  RecordSet records;
  for (const char* line : {"a", "b", "c"}) records.addCopy(targetRecord("skap", "1", line));
  EXPECT_EQ(records.takeFront().targetLine().text, "a");
  EXPECT_EQ(joinedTargetLines(records), "bc");
  records.takeFront();
  EXPECT_EQ(records.takeFront().targetLine().text, "c");
  EXPECT_TRUE(records.empty());
  // Adding after the last record was taken shows that the set starts again from its first place.
  records.addCopy(targetRecord("skap", "1", "d"));
  EXPECT_EQ(joinedTargetLines(records), "d");
}

}  // namespace
}  // namespace engine
