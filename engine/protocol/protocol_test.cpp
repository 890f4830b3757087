/*
 * Checks how the kinds of protocol turn definition lines into numbered rules grouped by section,
 * and how parsed source lines fill those rules. Each test reads lines built in memory and compares
 * the place of the surviving rules, the log or the run status. Rejected rule lines leave gaps in
 * the input but none in the numbering, which many of the expectations depend on.
 */
#include "engine/protocol/protocol.h"

#include <gtest/gtest.h>

#include "engine/protocol/configuration_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"
#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;

// Lines are numbered from 1 in the order given, so the second text appears as "#2" in debug lines.
common::TextLineList linesOf(std::initializer_list<const char*> texts) {
  common::TextLineList lines;
  int number = 0;
  for (const char* text : texts) lines.append(common::TextLine{++number, text});
  return lines;
}

// Where a rule ended up. The defaulted comparison lets whole vectors be checked in one step, which
// covers order and count as well.
struct RulePlace {
  std::string key;
  std::string section;
  int sectionNumber;
  int number;
  bool operator==(const RulePlace&) const = default;
};

template <class ProtocolT>
std::vector<RulePlace> placesOf(const ProtocolT& protocol) {
  std::vector<RulePlace> places;
  for (const auto& rule : protocol.rules()) {
    places.push_back({rule->key(), rule->sectionName(), rule->sectionNumber(), rule->number()});
  }
  return places;
}

TEST(ProtocolTest, SourceRulesAreNumberedPerSection) {
  RunLogCapture capture;
  SourceProtocol protocol;
  ASSERT_TRUE(protocol.read(linesOf({
      "# comment",
      "1,n,A,2,2,;,,,,,,,",
      "",
      "  [ plu , read ]  ",
      "2,n,b,2,1,2,,,,,,,",
      "3,n,BAD,2,2,,,,,,,,",  // terminator required in an "r" section: dropped
      "4,n,C,2,2,;,,,,,,,",
      "[Del,w]",
      "5,n,D,2,2,,,,,,,,",  // allowed in a "w" section
      "[x no closing bracket",
  })));
  // The dropped BAD rule takes no number, so C follows B as 1, and each header starts again at 0.
  // Keys and section names come out in upper case.
  EXPECT_EQ(placesOf(protocol), (std::vector<RulePlace>{
                                    {"A", "SOURCE", -1, 0},
                                    {"B", "PLU", 0, 0},
                                    {"C", "PLU", 0, 1},
                                    {"D", "DEL", 1, 0},
                                }));
  std::vector<std::string> log = capture.untimedLines();
  // Each of the two rejected lines writes a status line and then a debug line, so the status lines
  // are at 0 and 2.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "UM11,terminator");
  EXPECT_EQ(log[2], "UM11,name");  // the bracket line without "]" is read as a rule line
  // The run status keeps the name as written, unlike the rules, which hold "DEL".
  EXPECT_EQ(runStatus().section, "Del");
  EXPECT_EQ(runStatus().line, 10);
  // Comments and empty lines are no lost rules; the line without "]" is.
  EXPECT_FALSE(protocol.lostRuleIn("SOURCE"));
  EXPECT_TRUE(protocol.lostRuleIn("PLU"));
  EXPECT_TRUE(protocol.lostRuleIn("DEL"));
  ASSERT_TRUE(protocol.read(linesOf({"[PLU, r]", "1,n,A,2,2,;,,,,,,,"})));
  EXPECT_FALSE(protocol.lostRuleIn("PLU"));  // a new read starts clean
}

TEST(ProtocolTest, MalformedSectionHeaderFailsTheRead) {
  // In turn: no format token, a blank name, a format that starts with neither "r" nor "w", and an
  // empty format.
  for (const char* header : {"[PLU]", "[ ,r]", "[PLU,x]", "[PLU,]"}) {
    RunLogCapture capture;
    TargetProtocol protocol;
    EXPECT_FALSE(protocol.read(linesOf({"1,n,A,2,2,;,,,,,,,", header, "2,n,B,2,2,;,,,,,,,"})))
        << header;
    // The rule before the header is kept; the one after it is not reached.
    EXPECT_EQ(protocol.rules().size(), 1u);
    EXPECT_EQ(
        capture.untimedLines(),
        std::vector<std::string>{
            std::string("DBG: TARGET PROTOCOL - wrong section format -> #2={") + header + "}"});
  }
}

TEST(ProtocolTest, FormatWordsOnlyCountByTheirFirstLetter) {
  RunLogCapture capture;
  TargetProtocol protocol;
  ASSERT_TRUE(protocol.read(
      linesOf({"[A,WRITE,extra]", "1,n,K,2,2,,,,,,,,", "[B,\"r\"]", "2,n,K,2,2,,,,,,,,"})));
  // "WRITE" allows the missing terminator and its third token is ignored. The quoted "r" counts as
  // r, so the second rule is dropped for lacking one.
  ASSERT_EQ(protocol.rules().size(), 1u);
  EXPECT_EQ(protocol.rules()[0]->sectionName(), "A");
  // The target protocol makes itself known to its rules as they are read.
  EXPECT_EQ(protocol.rules()[0]->protocol(), &protocol);
  // The default target section does not require terminators.
  TargetProtocol defaults;
  ASSERT_TRUE(defaults.read(linesOf({"1,n,K,2,2,,,,,,,,"})));
  EXPECT_EQ(placesOf(defaults), (std::vector<RulePlace>{{"K", "TARGET", -1, 0}}));
}

TEST(ProtocolTest, LogSectionsTakeAnyNameAndRequireTerminators) {
  RunLogCapture capture;
  LogProtocol protocol;
  ASSERT_TRUE(protocol.read(
      linesOf({"1,n,A,2,2,;,,,,,,,", "[ sok, with comma ]", "2,n,B,2,2,;,,,,,,,cmp(0)",
               "3,n,C,2,2,,,,,,,,", "[SMEM]", "4,n,D,2,2,;,,,,,,,"})));
  // The comma stays part of the name because log headers have no format. Terminators therefore
  // remain required after a header, which drops C.
  EXPECT_EQ(placesOf(protocol), (std::vector<RulePlace>{
                                    {"A", "LOG", -1, 0},
                                    {"B", "SOK, WITH COMMA", 0, 0},
                                    {"D", "SMEM", 1, 0},
                                }));
}

TEST(ProtocolTest, SourceLineParsingBySection) {
  RunLogCapture capture;
  SourceProtocol protocol;
  ASSERT_TRUE(protocol.read(linesOf(
      {"[P,r]", "1,n,A,2,2,;,,,,,,,", "2,n,B,2,2,;,,,,,,,", "[Q,r]", "3,n,A,2,2,;,,,,,,,"})));
  // A takes "x" up to its terminator, and B takes the rest of the line although no ";" follows.
  ASSERT_TRUE(protocol.parseLine({1, "x;y"}, "P"));
  EXPECT_EQ(protocol.findRule("P", "B")->data(), "y");
  // Section Q also has a key A, but parsing for P leaves it empty.
  EXPECT_EQ(protocol.findRule("Q", "A")->data(), "");
  // A section the file does not define parses any line and changes nothing.
  ASSERT_TRUE(protocol.parseLine({2, "u;v"}, "R"));
  EXPECT_EQ(protocol.findRule("P", "A")->data(), "x");
  EXPECT_EQ(protocol.findRule("R", "A"), nullptr);
  EXPECT_FALSE(protocol.parseLine({3, "only"}, "P"));  // B finds nothing left
}

TEST(ProtocolTest, ConfigurationRulesHaveOneSection) {
  RunLogCapture capture;
  ConfigurationProtocol protocol;
  ASSERT_TRUE(protocol.read(
      linesOf({"# confgen", "1,n,IP,2,2,,,,,,,,", "bad", "2,n,PORT,1,2,\\r\\n,,,,,,,"})));
  // The line "bad" is dropped and takes no number, so PORT becomes rule 1. IP survives without a
  // terminator, which shows that this kind does not require one.
  ASSERT_EQ(protocol.rules().size(), 2u);
  EXPECT_EQ(protocol.rules()[1]->sectionName(), "CONFIG");
  EXPECT_EQ(protocol.rules()[1]->number(), 1);
  // The four characters of escape text in the file arrive as carriage return and line feed.
  EXPECT_EQ(protocol.rules()[1]->terminator(), "\r\n");
}

TEST(ProtocolTest, EmptyLineListLoadsNoRules) {
  RunLogCapture capture;
  SourceProtocol protocol;
  ASSERT_TRUE(protocol.read(linesOf({"1,n,A,2,2,;,,,,,,,"})));
  // Reading again into the same protocol shows that the old rules are cleared even when there are
  // no new lines.
  ASSERT_TRUE(protocol.read(common::TextLineList()));
  EXPECT_TRUE(protocol.rules().empty());
  EXPECT_EQ(capture.untimedLines(),
            std::vector<std::string>{"DBG: SOURCE PROTOCOL - no data lines available"});
}

}  // namespace
}  // namespace engine
