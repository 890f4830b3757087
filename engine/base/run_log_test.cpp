/*
 * Tests the text and the files that the run log produces: dated debug lines, bare status lines and
 * the small formatters behind them. The two capture tests go through the process-wide runLog() and
 * runStatus(), so they set the name their status line prints before reporting. The last test uses
 * its own log objects in a temporary folder instead.
 */
#include "engine/base/run_log.h"

#include <gtest/gtest.h>

#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;
using testing_support::TempFolder;

TEST(RunLogTest, ComponentNames) {
  EXPECT_STREQ(componentName(0), "KLV");
  EXPECT_STREQ(componentName(1), "FILE");
  EXPECT_STREQ(componentName(15), "RULE");
  EXPECT_STREQ(componentName(31), "SUB-DRIVER");
  // 31 still has a name; the numbers past it and below zero must give the fallback text.
  EXPECT_STREQ(componentName(32), "UNKNOWN");
  EXPECT_STREQ(componentName(40), "UNKNOWN");
  EXPECT_STREQ(componentName(-1), "UNKNOWN");
}

TEST(RunLogTest, TimestampForm) {
  // The parts go in year first and come out day first, padded to two digits (8 becomes 08); the
  // last part, 0, does not appear.
  EXPECT_EQ(formatTimestamp({2003, 12, 14, 8, 5, 9, 0}), "14-12-2003 08:05:09");
}

TEST(RunLogTest, DebugAndStatusLineForms) {
  RunLogCapture capture;
  runStatus().name = "plu.def";
  ASSERT_TRUE(debugLine(Component::Rule, "'id' missing", common::TextLine{12, "ABC"}));
  // A raw number without a name must not lose the message: the line is written with UNKNOWN.
  ASSERT_TRUE(runLog().writeDebugLine(40, "odd component"));
  ASSERT_TRUE(reportStatus(StatusCode::UM6));

  std::vector<std::string> lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with(" DBG: RULE - 'id' missing -> #12={ABC}")) << lines[0];
  EXPECT_EQ(lines[0].find(" DBG: "), 19u);  // after "dd-mm-yyyy hh:mm:ss"
  EXPECT_TRUE(lines[1].ends_with(" DBG: UNKNOWN - odd component")) << lines[1];
  // Compared whole, since a status line has no timestamp or component in front.
  EXPECT_EQ(lines[2], "UM6,plu.def");
  EXPECT_TRUE(runStatus().userFlag());
}

TEST(RunLogTest, WithDebugOffOnlyStatusLinesAreWritten) {
  RunLogCapture capture;
  runLog().setDebug(false);
  // A suppressed debug line still returns true, so callers do not take it for a failed write.
  EXPECT_TRUE(debugLine(Component::KLV, "not written"));
  // Direction 0 is what turns UM12 into the UD12 expected below.
  runStatus().setDirection(0);
  runStatus().name = "x";
  EXPECT_TRUE(reportStatus(StatusCode::UM12));
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"UD12,x"});
}

TEST(RunLogTest, CreateEmptiesTheFileAndFailsInAMissingFolder) {
  TempFolder folder;
  folder.write("log.txt", "old\r\n");
  RunLog log;
  log.setFileName(folder.file("log.txt"));
  ASSERT_TRUE(log.create());
  EXPECT_EQ(folder.read("log.txt"), "");

  // After a failed create() the status line has nowhere to go and must report failure too.
  log.setFileName(folder.file("missing/log.txt"));
  EXPECT_FALSE(log.create());
  RunStatus status;
  EXPECT_FALSE(log.writeStatusLine(status));

  // A log that was never given a file name fails in the same way.
  RunLog unnamed;
  EXPECT_FALSE(unnamed.writeStatusLine(status));
}

}  // namespace
}  // namespace engine
