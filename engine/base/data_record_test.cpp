#include "engine/base/data_record.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataRecordTest, RecordKeys) {
  DataRecord record;
  record.setScale("3");
  record.setSlaveScale("4");
  record.setScaleType("A");
  record.setSubDriver("skap");
  record.setPluNumber("17");
  record.setPluName("APPLES");
  record.setPresetNumber("5");
  record.setPresetName("FRUIT");
  record.insertDepartment(0, "20");
  // Inserting at 0 again pushes "20" back, so the departments end up as 10, 20, 30 and not in the
  // order of the calls.
  record.insertDepartment(0, "10");
  record.insertDepartment(9, "30");  // past the end: appended
  // The AFD number counts from 1 and AFD alone means the first department, so AFD2 gives 20 while
  // AFD0 and AFD4 are valid keys without a value. A leading zero is accepted, a trailing letter is
  // not. MASTERSCALE expects 3 because no master scale was set.
  struct Case {
    const char* key;
    // Kept apart from the value because an empty answer is ambiguous: AFD4 and PRICE both read as
    // empty, but only AFD4 is a key.
    bool isKey;
    const char* value;
  } cases[] = {
      {"SCALE", true, "3"},        {"SLAVESCALE", true, "4"}, {"MASTERSCALE", true, "3"},
      {"SCALETYPE", true, "A"},    {"AFD", true, "10"},       {"AFD1", true, "10"},
      {"AFD2", true, "20"},        {"AFD3", true, "30"},      {"AFD4", true, ""},
      {"AFD0", true, ""},          {"AFD01", true, "10"},     {"AFDX", false, ""},
      {"AFD1X", false, ""},        {"SUBDRIV", true, "skap"}, {"PLUNR", true, "17"},
      {"PLUNAME", true, "APPLES"}, {"PRESETNR", true, "5"},   {"PRESETNAME", true, "FRUIT"},
      {"scale", false, ""},        {"PRICE", false, ""},      {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataRecord::isRecordKey(c.key), c.isKey) << c.key;
    EXPECT_EQ(record.valueOfRecordKey(c.key), c.value) << c.key;
  }
}

TEST(DataRecordTest, MasterScaleFallsBackToTheScale) {
  DataRecord record;
  record.setScale("7");
  // Empty text, zero in one or two digits and text that is no number all count as no master scale.
  for (const char* master : {"", "0", "00", "abc"}) {
    record.setMasterScale(master);
    EXPECT_EQ(record.valueOfRecordKey("MASTERSCALE"), "7") << master;
  }
  record.setMasterScale("2");
  EXPECT_EQ(record.valueOfRecordKey("MASTERSCALE"), "2");
}

TEST(DataRecordTest, AFreshRecordAnswersEveryKeyEmpty) {
  DataRecord record;
  for (const char* key : {"SCALE", "MASTERSCALE", "AFD", "AFD1", "SUBDRIV", "PRESETNAME"}) {
    EXPECT_EQ(record.valueOfRecordKey(key), "") << key;
  }
  // Reading an index with no department behind it gives empty text.
  EXPECT_EQ(record.department(0), "");
}

// Every text shares one buffer: changing one in any order must leave the
// others exactly as they were.
TEST(DataRecordTest, ChangingOneTextKeepsTheOthers) {
  DataRecord record;
  record.setTargetLine({0, "P000017APPLES\r\n"});
  record.setHeaderLine({4, "01N"});
  record.setDataLine({4, "17;APPLES;120;3"});
  record.insertDepartment(0, "20");
  record.setPluName("APPLES");
  record.setScale("3");
  record.setDataLine({4, "17;APPLES, RED AND GREEN;120;3"});  // grows in the middle
  record.setHeaderLine({4, ""});                              // shrinks at the front
  // An empty department still takes a place: the list becomes "", "20". The next two calls make it
  // "", "20", "30" and then "", "200", "30".
  record.insertDepartment(0, "");
  record.setDepartment(2, "30");  // past the end: appended
  record.setDepartment(1, "200");
  record.setScale("");
  EXPECT_EQ(record.headerLine().text, "");
  EXPECT_EQ(record.headerLine().number, 4);
  EXPECT_EQ(record.dataLine().text, "17;APPLES, RED AND GREEN;120;3");
  EXPECT_EQ(record.targetLine().text, "P000017APPLES\r\n");
  EXPECT_EQ(record.targetLine().number, 0);
  EXPECT_EQ(record.pluName(), "APPLES");
  EXPECT_EQ(record.scale(), "");
  // Stops the test on a wrong count, as the indexed checks below would then compare the wrong
  // departments.
  ASSERT_EQ(record.departmentCount(), 3u);
  EXPECT_EQ(record.department(0), "");
  EXPECT_EQ(record.department(1), "200");
  EXPECT_EQ(record.department(2), "30");
  record.clearDepartments();
  EXPECT_EQ(record.departmentCount(), 0u);
  EXPECT_EQ(record.valueOfRecordKey("PLUNAME"), "APPLES");
}

// A value read from the record itself may be written back into it, also when
// the buffer has to grow for it.
TEST(DataRecordTest, ValuesCopiedWithinTheRecord) {
  DataRecord record;
  record.setDataLine({1, "0123456789"});
  record.setPluNumber(record.dataLine().text);
  record.setPluName(record.pluNumber());
  // Shortens the text that the number and name were taken from; both must still hold all ten
  // digits afterwards.
  record.setDataLine({1, record.dataLine().text.substr(5)});
  record.insertDepartment(0, record.pluName());
  EXPECT_EQ(record.dataLine().text, "56789");
  EXPECT_EQ(record.pluNumber(), "0123456789");
  EXPECT_EQ(record.pluName(), "0123456789");
  EXPECT_EQ(record.department(0), "0123456789");
  DataRecord moved = std::move(record);
  DataRecord copy = moved;
  // The copy must own its texts: a new name in it may not show in the record it was copied from.
  copy.setPluName("X");
  EXPECT_EQ(moved.pluName(), "0123456789");
  EXPECT_EQ(copy.department(0), "0123456789");
}

}  // namespace
}  // namespace engine
