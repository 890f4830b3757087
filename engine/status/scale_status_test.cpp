/*
 * Checks the status rows, the resend text, the JSON escaping and the failure to read a missing
 * configuration. The first two tests build on a journal made in memory by threeRuns, which returns
 * a fresh copy each time, so a test may change its own freely. Expected values follow from that
 * journal and kScales together: a change to either shifts the rows, counts and line order asserted
 * below.
 */
#include "engine/status/scale_status.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

using common::DeliveryJournal;
using common::DeliveryResult;

// Three runs: 12 unreachable in runs 1 and 2 (after a delivery in run 1 for
// 11), delivered in run 3, which sent to 12 alone; 13 refused one line in
// run 2; 99 is no longer configured.
DeliveryJournal threeRuns() {
  DeliveryJournal journal;
  journal.runs = {{1, "2026-12-16 06:00:00", "input.txt", 5},
                  {2, "2026-12-17 06:00:00", "input.txt", 5},
                  {3, "2026-12-17 07:00:00", "resend.txt", 0}};
  // Each entry gives run, scale, sub-driver, lines sent, lines taken and result. The -1 for scale
  // 21 is a count that is not known.
  journal.scales = {{1, 11, "net", 3, 3, DeliveryResult::Delivered},
                    {1, 12, "net", 3, 0, DeliveryResult::Unreachable},
                    {1, 99, "net", 1, 1, DeliveryResult::Delivered},
                    {2, 11, "net", 2, 2, DeliveryResult::Delivered},
                    {2, 12, "net", 2, 0, DeliveryResult::Unreachable},
                    {2, 13, "net", 2, 1, DeliveryResult::Refused},
                    {2, 21, "lq30", 2, -1, DeliveryResult::Unreachable},
                    {3, 12, "net", 2, 2, DeliveryResult::Delivered}};
  auto line = [](std::int64_t run, std::int32_t scale, std::int32_t input, std::string resend) {
    return common::JournalLine{run, scale, DeliveryResult::Unreachable, input, "EN5", "x", resend};
  };
  journal.lines = {line(1, 12, 1, "a;12"), line(1, 12, 2, "b;12"), line(1, 12, 3, "c;12"),
                   line(2, 13, 2, "B;13"), line(2, 21, 2, "B;21"), line(2, 12, 2, "B;12"),
                   line(2, 21, 1, "A;21"), line(2, 12, 1, "A;12")};
  // Index 3 is the line of scale 13, the one refused; the helper marks every line unreachable.
  journal.lines[3].result = DeliveryResult::Refused;
  return journal;
}

// Scale 22 is in no run, which covers a row without a last result, and 99 is left out, which
// covers a scale known from the journal alone.
const std::vector<StoreScale> kScales = {{11, "Fresh 1", "net"},
                                         {12, "Fresh 2", "net"},
                                         {13, "Deli", "net"},
                                         {21, "Deli counter", "lq30"},
                                         {22, "Bakery", "skapc"}};

TEST(ScaleStatusTest, EachScaleHasItsLastResultAndWhatFailedSinceItsLastDelivery) {
  std::vector<ScaleStatus> statuses = scaleStatuses(kScales, threeRuns());
  // Stops the test on a wrong size, as the loop below indexes `expected` by the position in
  // `statuses`.
  ASSERT_EQ(statuses.size(), 6u);  // the five configured, then 99
  struct Expected {
    std::int32_t scale;
    const char* result;  // "" when no run addressed it
    const char* lastTime;
    const char* deliveredTime;
    std::int64_t failedSince;
  } expected[] = {
      {11, "delivered", "2026-12-17 06:00:00", "2026-12-17 06:00:00", 0},
      {12, "delivered", "2026-12-17 07:00:00", "2026-12-17 07:00:00", 0},
      {13, "refused", "2026-12-17 06:00:00", "", 1},
      {21, "unreachable", "2026-12-17 06:00:00", "", 2},
      {22, "", "", "", 0},
      {99, "delivered", "2026-12-16 06:00:00", "2026-12-16 06:00:00", 0},
  };
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    const ScaleStatus& status = statuses[i];
    const Expected& e = expected[i];
    EXPECT_EQ(status.scale.number, e.scale);
    EXPECT_EQ(status.last ? std::string(deliveryResultName(status.last->result)) : "", e.result)
        << e.scale;
    EXPECT_EQ(status.last ? status.lastTime : "", e.lastTime) << e.scale;
    EXPECT_EQ(status.deliveredTime, e.deliveredTime) << e.scale;
    EXPECT_EQ(status.failedSince, e.failedSince) << e.scale;
  }
  EXPECT_FALSE(statuses[5].configured);
  EXPECT_FALSE(allDelivered(statuses));
  // Removes indexes 2 and 3, the end being exclusive. What remains was delivered at its last run,
  // apart from 22, which has no result and does not count against it.
  statuses.erase(statuses.begin() + 2, statuses.begin() + 4);  // without 13 and 21
  EXPECT_TRUE(allDelivered(statuses));
}

TEST(ScaleStatusTest, ResendTakesTheLastRunsLinesInTheBackOfficeOrder) {
  DeliveryJournal journal = threeRuns();
  // No line belongs to run 3, so taking it away is what makes run 2's lines the ones to resend.
  journal.runs.pop_back();  // run 2 is the last
  journal.scales.pop_back();
  // An empty resend line cannot be sent to its scale, so it raises `unaddressed` and stays out of
  // the text and of `lines`.
  journal.lines.push_back({2, 13, DeliveryResult::Refused, 4, "EP5", "x", ""});
  std::int64_t lines = 0;
  std::int64_t unaddressed = 0;
  EXPECT_EQ(resendText(journal, lines, unaddressed), "A;21\r\nA;12\r\nB;13\r\nB;21\r\nB;12\r\n");
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(unaddressed, 1);
}

TEST(ScaleStatusTest, JsonStringsAreValidUtf8) {
  EXPECT_EQ(jsonString("say \"hi\"\\\r\n"), "\"say \\\"hi\\\"\\\\\\u000d\\u000a\"");
  EXPECT_EQ(jsonString("CAF\xC3\x89"), "\"CAF\xC3\x89\"");  // UTF-8 stays
  EXPECT_EQ(jsonString("CAF\xC9"), "\"CAF\\u00c9\"");       // a byte of another set
  // E2 announces three bytes but two are there, so each is escaped by itself; 82 cannot start a
  // sequence either.
  EXPECT_EQ(jsonString("\xE2\x82"), "\"\\u00e2\\u0082\"");  // a sequence cut short
}

TEST(ScaleStatusTest, ReadsTheStoresScales) {
  std::vector<StoreScale> scales;
  std::string error;
  EXPECT_FALSE(readStoreScales("no-such-config.cfg", scales, error));
  EXPECT_NE(error.find("no-such-config.cfg"), std::string::npos);
}

}  // namespace
}  // namespace engine
