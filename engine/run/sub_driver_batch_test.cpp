/*
 * Runs takeBatch and writeBatchConfiguration against a fixture store that configures scales 1 and
 * 2 for one sub-driver. The first test empties a set batch by batch under different limits, then
 * meets a scale that is not configured. The second compares the written configuration file with
 * its exact expected text. The configuration has to load before either function is called, since
 * both look up scales in it.
 */
#include "engine/run/sub_driver_batch.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"
#include "tests/support/target_records.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

using testing_support::joinedTargetLines;
using testing_support::targetRecord;

TEST(SubDriverBatchTest, BatchesFromTheFront) {
  StoreFixture fixture;
  fixture.writeLines(".\\protocol\\skap\\config\\config.def", {});
  fixture.writeLines(".\\config.cfg", {"1,\"1\",\"A\",0,\"A\",0,0,\"skap\",\"one\"",
                                       "2,\"1\",\"A\",0,\"A\",0,0,\"skap\",\"two\""});
  fixture.writeLines(".\\subdrivs.cfg", {});
  ConfigurationManager configuration;
  ASSERT_EQ(configuration.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);

  // Five records each time: a maximum of 2 leaves a last batch of one, a second limit of 0
  // overrides that maximum, and a maximum of 0 or one above five takes everything at once.
  struct Case {
    std::int32_t maximum;
    std::int32_t secondLimit;
    std::vector<std::string> batches;
  } cases[] = {
      {2, 1, {"ab", "cd", "e"}},
      {2, 0, {"a", "b", "c", "d", "e"}},
      {0, 1, {"abcde"}},
      {9, 5, {"abcde"}},
  };
  for (const Case& c : cases) {
    RecordSet records;
    for (const char* line : {"a", "b", "c", "d", "e"})
      records.addCopy(targetRecord("skap", "1", line));
    std::vector<std::string> batches;
    RecordSet batch;
    while (takeBatch(records, batch, c.maximum, c.secondLimit, configuration) > 0) {
      batches.push_back(joinedTargetLines(batch));
      // takeBatch adds to what the batch already holds, so it is emptied before the next round.
      batch.clear();
    }
    EXPECT_EQ(batches, c.batches) << c.maximum << "/" << c.secondLimit;
    EXPECT_TRUE(records.empty());
  }

  // A record of an unconfigured scale ends the batching.
  RecordSet records;
  records.addCopy(targetRecord("skap", "1", "a"));
  records.addCopy(targetRecord("skap", "9", "b"));
  records.addCopy(targetRecord("skap", "2", "c"));
  RecordSet batch;
  // The maximum of 5 shrinks to the three records there are. Scale 9 in the middle stops the
  // check, so not even the first record is taken.
  EXPECT_EQ(takeBatch(records, batch, 5, 1, configuration), 0u);
  EXPECT_EQ(fixture.log.untimedLines(),
            std::vector<std::string>{"DBG: CONFIGURATION MANAGER - scale not found"});
}

TEST(SubDriverBatchTest, ConfigurationOfTheDistinctScales) {
  StoreFixture fixture;
  fixture.writeLines(".\\protocol\\skap\\config\\config.def", {});
  fixture.writeLines(".\\protocol\\skap\\config\\confgen.def", {"1,s,SCALE,2,2,;,,,,,,,"});
  fixture.writeLines(".\\config.cfg", {"1,\"1\",\"A\",0,\"A\",0,0,\"skap\",\"one\"",
                                       "2,\"1\",\"A\",0,\"A\",0,0,\"skap\",\"two\""});
  fixture.writeLines(".\\subdrivs.cfg", {});
  ConfigurationManager configuration;
  ASSERT_EQ(configuration.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
  RecordSet records;
  for (const char* scale : {"2", "1", "2"}) records.addCopy(targetRecord("skap", scale, "x"));
  ASSERT_TRUE(writeBatchConfiguration(".\\c.txt", records, configuration));
  // Scale 2 comes first and twice in the records, yet the file has one entry for each scale, with
  // 1 ahead of 2: its order is not that of the batch.
  EXPECT_EQ(fixture.store.read("c.txt"), "1;\r\n2;\r\n");
}

}  // namespace
}  // namespace engine
