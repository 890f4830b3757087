/*
 * Checks the pairing of definition entries with scale fields, and the report for a definition that
 * cannot be opened, using a StoreFixture to write the file and collect the log.
 */
#include "engine/protocol/sub_driver_configuration_definition.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

TEST(SubDriverConfigurationDefinitionTest, PairsEntriesWithTheScaleFields) {
  StoreFixture fixture;
  // The two-field "short" record is skipped, which leaves ip, port and timeout as the 3 expected
  // entries.
  fixture.writeLines(".\\protocol\\skap\\config\\config.def",
                     {"# label, name, number", "\"IP address\",\"IP\",1", "\"short\",\"x\"",
                      "\"Port\",\"port\",2", "\"Timeout\",\"timeout\",3"});
  std::vector<SubDriverValue> values = {{"port", 9, "kept"}};
  // The first text goes to ip. The second, 4001, belongs to port, which is already held and keeps
  // "kept". Nothing is left for timeout, so it is not added, yet the call still succeeds.
  ASSERT_TRUE(loadSubDriverValues("skap", "12", {"10.0.0.5", "4001"}, values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].value, "kept");  // a name the scale holds keeps its value
  EXPECT_EQ(values[1].name, "ip");
  EXPECT_EQ(values[1].number, 1);
  EXPECT_EQ(values[1].value, "10.0.0.5");
  EXPECT_EQ(
      fixture.log.untimedLines(),
      (std::vector<std::string>{
          "UC4,.\\protocol\\skap\\config\\config.def",
          "DBG: SCALE - incorrect number of sub-driver specific configuration fields found for "
          "scale {12}, expected={3}, found={2}"}));
}

TEST(SubDriverConfigurationDefinitionTest, MissingDefinition) {
  StoreFixture fixture;
  std::vector<SubDriverValue> values;
  // The load stops at the failed open, so no count mismatch is logged.
  EXPECT_FALSE(loadSubDriverValues("lq", "1", {}, values));
  EXPECT_EQ(fixture.log.untimedLines(),
            (std::vector<std::string>{
                "UC4,.\\protocol\\lq\\config\\config.def",
                "DBG: SCALE - unable to open sub-driver configuration protocol file -> "
                "{.\\protocol\\lq\\config\\config.def}"}));
}

}  // namespace
}  // namespace engine
