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
  record.insertDepartment(0, "10");
  record.insertDepartment(9, "30");  // past the end: appended
  struct Case {
    const char* key;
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
  EXPECT_EQ(record.department(0), "");
}

}  // namespace
}  // namespace engine
