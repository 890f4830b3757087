/*
 * Builds small logs in memory, passes them with a batch to outcomesOfBatch and compares the
 * verdicts. summary packs the outcomes into one letter per line, so a case can state its whole
 * expectation as a short string. Reasons and the results of unknown lines do not show in those
 * letters and are checked separately through reasonOf and of.
 */
#include "engine/run/line_outcomes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using common::DeliveryResult;
using Kind = LineOutcome::Kind;

// Numbers the lines from 1, as in a text file.
common::TextLineList logOf(const std::vector<std::string>& lines) {
  common::TextLineList log;
  std::int32_t number = 0;
  for (const std::string& line : lines) log.append(common::TextLine{++number, line});
  return log;
}

// One letter a line: T taken, R refused, U unreachable, S stopped, ? not known.
std::string summary(const BatchOutcomes& outcomes, std::size_t lines) {
  std::string text;
  // The caller gives the number of lines, because outcomes.lines is empty when one outcome serves
  // the whole batch.
  for (std::size_t i = 0; i < lines; ++i) {
    const LineOutcome& outcome = outcomes.of(i);
    if (outcome.kind == Kind::Taken) {
      text += 'T';
    } else if (outcome.kind == Kind::NotKnown) {
      text += '?';
    } else {
      // N stands for a failed line with some other result. No case expects it, so it would show up
      // as a mismatch.
      text += "URSN"[static_cast<int>(outcome.result) == 0       ? 0
                     : outcome.result == DeliveryResult::Refused ? 1
                     : outcome.result == DeliveryResult::Stopped ? 2
                                                                 : 3];
    }
  }
  return text;
}

// The first two lines differ in their first field alone, so a match must compare the whole line,
// scale number included.
const std::vector<std::string_view> kNetworkLines = {
    "11,\"W\",25,1001,\"BANANAS\",199,1", "12,\"W\",25,1001,\"BANANAS\",199,1", "12,D,25,1003",
    "13,\"W\",25,2002,\"OLD CHEESE\",1599,2"};

// In the second case `"EN5",12` is skipped as a session line, the next two log lines claim the
// second and third batch lines, and ES3 claims the fourth despite its trailing blank. The driver
// finished, so the unnamed first line is taken: TUUR. In the last case the ED3 line matches
// nothing, so the three lines not named stay unknown although the driver finished.
TEST(LineOutcomesTest, NetworkLogNamesScaleAndLine) {
  struct Case {
    const char* what;
    std::vector<std::string> log;
    bool finished;
    std::string expected;
  } cases[] = {
      {"an empty log: all taken", {}, true, "TTTT"},
      {"a scale down, a line refused",
       {"\"EN5\",12", "\"EN5\",12,12,\"W\",25,1001,\"BANANAS\",199,1", "\"EN5\",12,12,D,25,1003",
        "\"ES3\",13,13,\"W\",25,2002,\"OLD CHEESE\",1599,2 "},
       true,
       "TUUR"},
      {"a reply of the wrong length, and debug lines",
       {"# SKAP ethernet driver version v1.10", "11,\"Successfully opened connection.\"",
        "11,\"send bytes\",\"F1 25\"", "12,unknown reply,12,D,25,1003",
        "11,\"success\",11,\"W\",25,1001,\"BANANAS\",199,1 "},
       true,
       "TTRT"},
      {"stopped for its time: the lines it named, the rest not known",
       {"\"EN6\",13,13,\"W\",25,2002,\"OLD CHEESE\",1599,2"},
       false,
       "???S"},
      {"a line that names no line of the batch: the others are not known",
       {"\"ED3\",\"output.txt\"", "\"ES0\",11,11,\"W\",25,1001,\"BANANAS\",199,1"},
       true,
       "R???"},
  };
  for (const Case& c : cases) {
    common::TextLineList log = logOf(c.log);
    BatchFacts facts{kNetworkLines, {11, 12, 12, 13}, &log, c.finished, DeliveryResult::Refused};
    EXPECT_EQ(summary(outcomesOfBatch(facts), 4), c.expected) << c.what;
  }
  common::TextLineList log = logOf({"\"ES3\",13,13,\"W\",25,2002,\"OLD CHEESE\",1599,2 "});
  BatchOutcomes outcomes =
      outcomesOfBatch({kNetworkLines, {11, 12, 12, 13}, &log, true, DeliveryResult::Refused});
  // The reason joins the code from the log with its meaning from the table.
  EXPECT_EQ(outcomes.reasonOf(outcomes.of(3)), "ES3: the scale's memory is full");
}

// In the refused case the heading is followed by the refusal and then by the second batch line,
// which gives R; the summary starts with "Resultaat is ", so the other two are taken: TRT. When
// the device could not be opened, the message under the heading becomes the reason for all three
// lines.
TEST(LineOutcomesTest, SerialLogNamesTheRefusedLines) {
  const std::vector<std::string_view> lines = {"0111;15-12-2026;2;07:30",
                                               "0101;3001;WHOLEMEAL BREAD;349;3", "0105;1;ANN"};
  // The row must be exactly 58 asterisks for the log to be read as a serial one.
  const std::string stars(58, '*');
  struct Case {
    const char* what;
    std::vector<std::string> log;
    bool finished;
    std::string expected;
    std::string reason;  // of the first line not taken
  } cases[] = {
      {"all went well",
       {"Resultaat is OK, geen fouten gevonden      ", stars, ""},
       true,
       "TTT",
       ""},
      {"one refused",
       {"Resultaat is fout, sommige regels zijn niet uitgevoerd    ", stars, "",
        "Communicatie fout: Fri Dec 18 08:14:47 2026  Naar weegschaal: ",
        "Weegschaal geeft fout op regel:", "0101;3001;WHOLEMEAL BREAD;349;3", ""},
       true,
       "TRT",
       "Weegschaal geeft fout op regel:"},
      {"the line could not be opened",
       {"Er zijn fouten gevonden, communicatie afgebroken     ", stars, "",
        "Communicatie fout: Fri Dec 18 08:14:47 2026  ",
        "Kan het seriele device subdrivers/lq30/line niet openen.", "subdrivers/lq30/line", ""},
       true,
       "???",
       "Kan het seriele device subdrivers/lq30/line niet openen."},
      {"killed before its summary",
       {"          ", stars, ""},
       false,
       "???",
       "the sub-driver did not finish its batch"},
  };
  for (const Case& c : cases) {
    common::TextLineList log = logOf(c.log);
    BatchOutcomes outcomes =
        outcomesOfBatch({lines, {22, 22, 22}, &log, c.finished, DeliveryResult::Unreachable});
    EXPECT_EQ(summary(outcomes, 3), c.expected) << c.what;
    // The first line not taken is the one whose reason is compared; a case with all lines taken
    // compares none.
    for (std::size_t i = 0; i < 3; ++i) {
      const LineOutcome& outcome = outcomes.of(i);
      if (outcome.kind == Kind::Taken) continue;
      EXPECT_EQ(outcomes.reasonOf(outcome), c.reason) << c.what;
      break;
    }
  }
  // The third case is read once more for its result, which the letter ? hides.
  common::TextLineList broken = logOf(cases[2].log);
  BatchOutcomes outcomes =
      outcomesOfBatch({lines, {22, 22, 22}, &broken, true, DeliveryResult::Unreachable});
  EXPECT_EQ(outcomes.of(0).result, DeliveryResult::Unreachable);
}

TEST(LineOutcomesTest, AnyOtherLogSaysNothingOfItsLines) {
  // One line without a comma has neither the asterisks of a serial log nor the fields of a network
  // log, so the status result passed in below applies to both batch lines.
  common::TextLineList log = logOf({"ERROR 7 at line 2"});
  BatchOutcomes outcomes =
      outcomesOfBatch({{"a", "b"}, {5, 5}, &log, true, DeliveryResult::Unreachable});
  ASSERT_EQ(summary(outcomes, 2), "??");
  EXPECT_EQ(outcomes.of(0).result, DeliveryResult::Unreachable);
  EXPECT_EQ(outcomes.reasonOf(outcomes.of(1)), "the sub-driver gives no result per line");
  EXPECT_TRUE(outcomes.lines.empty());  // the same for every line, kept once
}

}  // namespace
}  // namespace engine
