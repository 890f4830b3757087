#include "configurator/data/scale_deliveries.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

using common::DeliveryResult;

// Three sends of VexoGui ("in.txt") and a back-office run between them:
// scale 12 goes from delivered to unreachable, 13 is refused a line and
// then has one it never got, 21 and 22 have only the back office's run.
const char* const kJournal =
    "# Delivery journal of the engine's runs\r\n"
    "\"run\",\"4\",\"2026-12-17 18:02:09\",\"in.txt\",\"0\"\r\n"
    "\"scale\",\"4\",\"11\",\"net\",\"3\",\"3\",\"delivered\"\r\n"
    "\"scale\",\"4\",\"12\",\"net\",\"3\",\"3\",\"delivered\"\r\n"
    "\"run\",\"5\",\"2026-12-18 06:00:00\",\"C:\\\\bo\\\\plu.txt\",\"2\"\r\n"
    "\"scale\",\"5\",\"13\",\"net\",\"2\",\"1\",\"refused\"\r\n"
    "\"scale\",\"5\",\"21\",\"lq30\",\"2\",\"\",\"delivered\"\r\n"
    "\"line\",\"5\",\"13\",\"refused\",\"2\",\"EP5\",\"x\",\"y\"\r\n"
    "\"run\",\"6\",\"2026-12-18 08:24:51\",\"in.txt\",\"2\"\r\n"
    "\"scale\",\"6\",\"11\",\"net\",\"2\",\"2\",\"delivered\"\r\n"
    "\"scale\",\"6\",\"13\",\"net\",\"1\",\"0\",\"not sent\"\r\n"
    "\"scale\",\"6\",\"12\",\"net\",\"2\",\"0\",\"unreachable\"\r\n"
    "\"line\",\"6\",\"12\",\"unreachable\",\"1\",\"no answer\",\"a\",\"a\"\r\n"
    "\"line\",\"6\",\"12\",\"unreachable\",\"2\",\"no answer\",\"b\",\"b\"\r\n"
    "\"line\",\"6\",\"13\",\"not sent\",\"3\",\"\",\"c\",\"c\"\r\n"
    "\"run\",\"7\",\"2026-12-18 09:00:00\",\"C:\\\\bo\\\\plu.txt\",\"0\"\r\n"
    "\"scale\",\"7\",\"21\",\"lq30\",\"1\",\"1\",\"delivered\"\r\n"
    "\"scale\",\"7\",\"22\",\"skapc\",\"1\",\"\",\"stopped\"\r\n";

class ScaleDeliveriesTest : public ::testing::Test {
 protected:
  ScaleDeliveries readJournal(const std::string& text) {
    folder_.write("journal.txt", text);
    ScaleDeliveries deliveries;
    std::string error;
    EXPECT_TRUE(deliveries.read(folder_.file("journal.txt"), error)) << error;
    return deliveries;
  }

  testing_support::TempFolder folder_;
};

TEST_F(ScaleDeliveriesTest, EachScaleHasItsNewestRunsResultTimeAndLinesNotTaken) {
  ScaleDeliveries deliveries = readJournal(kJournal);
  struct Case {
    std::int32_t scale;
    std::int64_t run;  // 0: no run addressed it
    const char* time;
    DeliveryResult result;
    std::int64_t notTaken;
  };
  const Case cases[] = {
      {11, 6, "2026-12-18 08:24:51", DeliveryResult::Delivered, 0},
      {12, 6, "2026-12-18 08:24:51", DeliveryResult::Unreachable, 2},
      {13, 6, "2026-12-18 08:24:51", DeliveryResult::NotSent, 1},  // not run 5's refused line
      {21, 7, "2026-12-18 09:00:00", DeliveryResult::Delivered, 0},
      {22, 7, "2026-12-18 09:00:00", DeliveryResult::Stopped, 0},
      {23, 0, "", DeliveryResult::Delivered, 0},
  };
  for (const Case& c : cases) {
    std::optional<ScaleDelivery> last = deliveries.last(c.scale);
    ASSERT_EQ(last.has_value(), c.run != 0) << c.scale;
    if (!last) continue;
    EXPECT_EQ(last->scale, c.scale);
    EXPECT_EQ(last->run, c.run) << c.scale;
    EXPECT_EQ(last->time, c.time) << c.scale;
    EXPECT_EQ(last->result, c.result) << c.scale;
    EXPECT_EQ(last->notTaken, c.notTaken) << c.scale;
  }
  EXPECT_EQ(deliveries.newestRun(), 7);
}

// The scales a send did not deliver come from its own run only: the
// newest run of its input file, and only when it is newer than the runs
// there were before the send.
TEST_F(ScaleDeliveriesTest, ASendsFailedScalesAreThoseOfTheRunItAdded) {
  ScaleDeliveries deliveries = readJournal(kJournal);
  struct Case {
    std::int64_t before;
    const char* input;
    std::vector<std::int32_t> failed;
  };
  const Case cases[] = {
      {5, "in.txt", {13, 12}},       // in the run's order; the back office's run 7 came after it
      {6, "in.txt", {}},             // the engine added no run: run 6 is an earlier send's
      {7, "in.txt", {}},             // nor is the back office's run a send's
      {4, "C:\\bo\\plu.txt", {22}},  // the back office's own run
      {7, "C:\\bo\\plu.txt", {}},    // and none after it
      {0, "other.txt", {}},          // no run of that file
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> failed;
    for (const ScaleDelivery& delivery : deliveries.notDelivered(c.before, c.input)) {
      failed.push_back(delivery.scale);
    }
    EXPECT_EQ(failed, c.failed) << c.before << " " << c.input;
  }
  std::vector<ScaleDelivery> failed = deliveries.notDelivered(5, "in.txt");
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[1].result, DeliveryResult::Unreachable);
  EXPECT_EQ(failed[1].notTaken, 2);
}

// No journal is a store without runs; a journal that cannot be read whole
// tells nothing, rather than part of the truth.
TEST_F(ScaleDeliveriesTest, AMissingJournalHasNoRunsAndABrokenOneTellsNothing) {
  ScaleDeliveries deliveries;
  std::string error;
  EXPECT_TRUE(deliveries.read(folder_.file("journal.txt"), error));
  EXPECT_EQ(deliveries.newestRun(), 0);
  EXPECT_FALSE(deliveries.last(11).has_value());
  EXPECT_TRUE(deliveries.notDelivered(0, "in.txt").empty());

  const std::string broken[] = {
      std::string(kJournal) + "\"scale\",\"7\",\"22\",\"net\",\"1\",\"1\",\"lost\"\r\n",
      std::string(kJournal) + "\"run\",\"8\",\"2026-12-18 10:00:00\",\"in.txt\",\"0\"",  // no CR LF
  };
  for (const std::string& text : broken) {
    folder_.write("journal.txt", kJournal);
    ASSERT_TRUE(deliveries.read(folder_.file("journal.txt"), error));
    folder_.write("journal.txt", text);
    error.clear();
    EXPECT_FALSE(deliveries.read(folder_.file("journal.txt"), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(deliveries.last(11).has_value());
    EXPECT_EQ(deliveries.newestRun(), 0);
    EXPECT_TRUE(deliveries.notDelivered(0, "in.txt").empty());
  }
}

}  // namespace
}  // namespace configurator
