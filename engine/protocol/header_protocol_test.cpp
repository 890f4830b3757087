/*
 * Checks how a header definition is read into rules and tables, and where a source line is divided
 * into header and data. Definitions are given as in-memory lines, and the log is captured to prove
 * which cases are reported and which stay silent.
 */
#include "engine/protocol/header_protocol.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::linesOf;
using testing_support::RunLogCapture;

TEST(HeaderProtocolTest, RulesFirstThenTables) {
  RunLogCapture log;
  HeaderProtocol header;
  // The first table line, "[DATATYPE]", closes the rule part, so the later CMD rule is dropped
  // while the tables after it are still filled.
  ASSERT_TRUE(header.read(linesOf({"# command header", "1,type,DATATYPE,2,1,2,,,,,,,", "[DATATYPE]",
                                   "01=plu.def", "2,command,CMD,2,1,2,,,,,,,", "[cmd]", "ab=PLU",
                                   "[CMD]", "cd=DEL", "# x=1", "[MAP]", "01=3"})));
  ASSERT_EQ(header.rules().size(), 1u);  // the CMD rule after a table line is ignored
  EXPECT_EQ(header.rules()[0]->sectionName(), "HEADER");
  EXPECT_EQ(header.rules()[0]->sectionNumber(), 0);
  EXPECT_EQ(header.findRule("CMD"), nullptr);
  EXPECT_EQ(*header.tableValue("DATATYPE", "01"), "plu.def");
  // Keys are stored in upper case; a second [CMD] adds to the first one.
  EXPECT_EQ(*header.tableValue("CMD", "AB"), "PLU");
  EXPECT_EQ(header.tableValue("CMD", "ab"), nullptr);
  EXPECT_EQ(*header.tableValue("CMD", "CD"), "DEL");
  EXPECT_EQ(*header.tableValue("MAP", "01"), "3");
  EXPECT_EQ(header.tableValue("MAP", "X=1"), nullptr);
  EXPECT_TRUE(log.lines().empty());  // no report for the ignored rule line
}

TEST(HeaderProtocolTest, SplitsAfterWhatTheRulesConsumed) {
  RunLogCapture log;
  HeaderProtocol fixed;
  fixed.read(linesOf({"1,a,A,2,1,2,,,,,,,", "2,b,B,2,1,2,,,,,,,"}));
  common::TextLine header;
  common::TextLine data;
  common::TextLine line{4, "0102abcdef"};
  // Both rules take two characters, so the cut falls at 2 + 2 = 4.
  ASSERT_TRUE(fixed.parseLine(line));
  ASSERT_TRUE(fixed.split(line, header, data));
  EXPECT_EQ(header.text, "0102");
  EXPECT_EQ(data.text, "abcdef");
  EXPECT_EQ(data.number, 4);
  // Nothing is parsed again here: the rules still count four characters, which is all this line
  // has.
  EXPECT_FALSE(fixed.split({1, "0102"}, header, data));  // nothing left for the data
  EXPECT_FALSE(fixed.split({1, ""}, header, data));

  HeaderProtocol variable;
  variable.read(linesOf({"1,a,A,2,2,;,,,,,,,"}));
  line = {1, "12;rest"};
  // The field "12" and its terminator make three characters, so the semicolon stays with the
  // header part.
  ASSERT_TRUE(variable.parseLine(line));
  ASSERT_TRUE(variable.split(line, header, data));
  EXPECT_EQ(header.text, "12;");
  EXPECT_EQ(data.text, "rest");

  HeaderProtocol none;
  // With a table but no rules the consumed sum is 0, which split() treats as failure.
  none.read(linesOf({"[DATATYPE]"}));
  EXPECT_FALSE(none.split({1, "abc"}, header, data));  // nothing consumed
}

TEST(HeaderProtocolTest, RuleErrorsAndEmptyFilesNeverFailTheRead) {
  RunLogCapture log;
  HeaderProtocol header;
  // The rule has variable length and an empty terminator field, so it is dropped while the read
  // still succeeds.
  EXPECT_TRUE(header.read(linesOf({"1,a,A,2,2,,,,,,,,"})));  // terminator required
  EXPECT_TRUE(header.rules().empty());
  // Reading again on the same object starts afresh, and an empty list is reported by a debug line
  // only.
  EXPECT_TRUE(header.read(common::TextLineList()));
  EXPECT_EQ(log.untimedLines().back(), "DBG: HEADER PROTOCOL - no data lines available");
}

}  // namespace
}  // namespace engine
