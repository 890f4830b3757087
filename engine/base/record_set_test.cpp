#include "engine/base/record_set.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

DataRecord recordOf(const std::string& tag, const std::string& scale, const std::string& line) {
  DataRecord record;
  record.setSubDriver(tag);
  record.setScale(scale);
  record.setTargetLine({0, line});
  return record;
}

std::string linesOf(const RecordSet& records) {
  std::string text;
  for (const DataRecord& record : records) text += record.targetLine().text;
  return text;
}

TEST(RecordSetTest, CopyRemoveAndDropRepeatedLines) {
  RecordSet records;
  for (const char* line : {"a", "a", "b", "a", "c", "c"})
    records.addCopy(recordOf("skap", "1", line));
  records.addCopy(recordOf("SKAP", "1", "x"));
  records.addCopy(recordOf("lq", "1", "y"));

  RecordSet own;
  EXPECT_EQ(records.copyRecordsOf("skap", own), 6u);
  own.dropRepeatedLines();
  EXPECT_EQ(linesOf(own), "abac");
  EXPECT_EQ(records.removeRecordsOf("skap"), 6u);
  EXPECT_EQ(linesOf(records), "xy");  // tags compare exactly
}

TEST(RecordSetTest, TakeFrontKeepsTheRestInPlace) {
  RecordSet records;
  for (const char* line : {"a", "b", "c"}) records.addCopy(recordOf("skap", "1", line));
  EXPECT_EQ(records.takeFront().targetLine().text, "a");
  EXPECT_EQ(linesOf(records), "bc");
  records.takeFront();
  EXPECT_EQ(records.takeFront().targetLine().text, "c");
  EXPECT_TRUE(records.empty());
  records.addCopy(recordOf("skap", "1", "d"));
  EXPECT_EQ(linesOf(records), "d");
}

}  // namespace
}  // namespace engine
