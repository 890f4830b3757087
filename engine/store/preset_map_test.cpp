/*
 * Checks the mapping against a small store with one configured scale, number 3, of type T1 with 84
 * presets and map letter A. The fixture writes the configuration and the map file, and each test
 * maps records and looks at the preset number or the log.
 */
#include "engine/store/preset_map.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

class PresetMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_.writeLines(".\\protocol\\skap\\config\\config.def", {});
    fixture_.writeLines(".\\config.cfg", {"3,\"1\",\"T1\",84,\"A\",0,0,\"skap\",\"x\""});
    fixture_.writeLines(".\\subdrivs.cfg", {});
    // The scale must be known before the map file's name can be made from it.
    ASSERT_EQ(configuration_.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
    // Each line serves a case: 17 beside 7 for partial matches, 0 for the empty key, 00012 for
    // leading zeros, and 8 for a last line without CR LF.
    fixture_.store.write("presets/T1_84_A.txt", "17=3\r\n7=9\r\n0=5\r\n00012=40\r\n8=last");
  }
  // The PRESETNR that `preset` becomes on scale 3, or "<fail>".
  std::string mapped(const std::string& preset, const std::string& scale = "3") {
    DataRecord record;
    record.setScale(scale);
    record.setPresetNumber(preset);
    if (!PresetMap(configuration_).mapOne(record)) return "<fail>";
    return std::string(record.presetNumber());
  }
  StoreFixture fixture_;
  ConfigurationManager configuration_;
};

TEST_F(PresetMapTest, MapsVirtualKeys) {
  // 70 fails although 7 is mapped: zeros are dropped in front of a number, not behind it.
  struct Case {
    const char* preset;
    const char* result;
  } cases[] = {
      {"007", "9"},     {"7", "9"},   {"17", "3"},     {"0", "5"},
      {"", "5"},        {"12", "40"}, {"8", "<fail>"},  // its line has no CR LF
      {"70", "<fail>"},
  };
  for (const Case& c : cases) EXPECT_EQ(mapped(c.preset), c.result) << c.preset;
}

TEST_F(PresetMapTest, ReportsMissingFilesAndKeys) {
  EXPECT_EQ(mapped("8"), "<fail>");
  // Scale 99 is not configured, so the name is built from the defaults: no type, 0 presets, letter
  // A.
  EXPECT_EQ(mapped("1", "99"), "<fail>");
  EXPECT_EQ(fixture_.log.untimedLines(),
            (std::vector<std::string>{"UM18,.\\presets\\T1_84_A.txt",
                                      "DBG: PRESET MAP - virtual preset key {8=} not found in "
                                      "mapfile {.\\presets\\T1_84_A.txt}",
                                      "UM17,.\\presets\\_0_A.txt",
                                      "DBG: PRESET MAP - mapping file not found"}));
}

TEST_F(PresetMapTest, MapsOnlyPresetRecordsAndGoesOnAfterFailures) {
  RecordSet records;
  DataRecord preset;
  preset.setDataType("preset.def");
  preset.setScale("3");
  // 99 has no line in the map file; this record comes first to show that the next one is still
  // mapped.
  preset.setPresetNumber("99");
  records.addCopy(preset);
  preset.setPresetNumber("7");
  records.addCopy(preset);
  DataRecord plu;
  plu.setDataType("plu.def");
  plu.setScale("3");
  // The same number that maps to 9 in a preset record must stay 7 here.
  plu.setPresetNumber("7");
  records.addCopy(plu);
  EXPECT_TRUE(PresetMap(configuration_).map(records));
  EXPECT_EQ(records[0].presetNumber(), "99");
  EXPECT_EQ(records[1].presetNumber(), "9");
  EXPECT_EQ(records[2].presetNumber(), "7");
}

}  // namespace
}  // namespace engine
