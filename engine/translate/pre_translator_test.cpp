/*
 * Runs PreTranslator against a header protocol built in memory and checks the resulting records
 * and the exact log. The fixture's header takes two characters of data type and two of command,
 * with a MAP table for commands that span lines. Tests that need another header read their own
 * into header_. The translator holds context_, records_ and header_ by reference, so changes to
 * them take effect on its next call.
 */
#include "engine/translate/pre_translator.h"

#include <gtest/gtest.h>

#include "tests/support/translation_fixture.h"

namespace engine {
namespace {

using testing_support::linesOf;
using testing_support::RunLogCapture;

// Owns copies of the record's texts; the defaulted == lets whole lists be compared at once.
struct Command {
  std::string header;
  std::string data;
  std::string dataType;
  std::string command;
  bool operator==(const Command&) const = default;
};

std::vector<Command> commandsOf(const RecordSet& records) {
  std::vector<Command> commands;
  for (const DataRecord& r : records) {
    commands.push_back({std::string(r.headerLine().text), std::string(r.dataLine().text),
                        std::string(r.dataType()), std::string(r.command())});
  }
  return commands;
}

// Member order matters: preTranslator_ binds to the three members declared before it.
class PreTranslatorTest : public ::testing::Test {
 protected:
  // Header: DATATYPE and CMD, each two characters fixed.
  void readHeader(std::initializer_list<std::string> extraLines = {}) {
    // The CMD table holds "N" as well as two-character keys, for the test on kept blanks.
    common::TextLineList lines =
        linesOf({"1,t,DATATYPE,2,1,2,,,,,,,", "2,c,CMD,2,1,2,,,,,,,", "[DATATYPE]", "01=plu.def",
                 "02=dept.def", "[CMD]", "NP=PLU", "DL=DEL", "N=X", "[MAP]", "02=3", "03=1"});
    for (const std::string& text : extraLines) lines.append({0, text});
    header_.read(lines);
    header_.setFileName("header.def");
  }
  bool run(std::initializer_list<std::string> input) {
    return preTranslator_.preTranslate(linesOf(input));
  }

  RunLogCapture log_;
  TranslationContext context_;
  RecordSet records_;
  HeaderProtocol header_;
  PreTranslator preTranslator_{context_, records_, header_};
};

// MAP gives 3 for type 02, so "02DL5" takes "x" and "y" with it and its data is "5xy". Type 01 has
// no MAP entry and stays on one line. The record keeps the number of its first line, 2, and the
// last command is still number 6, so joined lines count.
TEST_F(PreTranslatorTest, MapJoinsContinuationLines) {
  readHeader();
  ASSERT_TRUE(run({"01NP1;A", "02DL5", "x", "y", "01DL2", "01NP3"}));
  EXPECT_EQ(commandsOf(records_), (std::vector<Command>{
                                      {"01NP", "1;A", "plu.def", "PLU"},
                                      {"02DL", "5xy", "dept.def", "DEL"},
                                      {"01DL", "2", "plu.def", "DEL"},
                                      {"01NP", "3", "plu.def", "PLU"},
                                  }));
  EXPECT_EQ(records_[1].dataLine().number, 2);
  EXPECT_EQ(records_[3].headerLine().number, 6);
}

// Three lines are asked for but two are left; the command is accepted with what there is.
TEST_F(PreTranslatorTest, MapAtTheEndTakesWhatIsLeft) {
  readHeader();
  ASSERT_TRUE(run({"02DL5", "x"}));
  EXPECT_EQ(commandsOf(records_), (std::vector<Command>{{"02DL", "5x", "dept.def", "DEL"}}));
}

// The bad line stands second, between two good ones: one record must remain from before it, and
// the third line must not be reached. "09" is not in the DATATYPE table, "np" shows that the
// command lookup minds case, and "01DL" has no data behind its header.
TEST_F(PreTranslatorTest, FailuresStopAtTheFirstBadLine) {
  struct Case {
    std::string line;
    std::vector<std::string> log;
  } cases[] = {
      // A last fixed field may lack one character, so "x" gives DATATYPE "x"
      // and CMD finds nothing left.
      {"x",
       {"UM8,1,2", "DBG: HEADER RULE - parsing fixed sized field failed -> {x}, position={2}",
        "DBG: PRE-TRANSLATOR - processing command line failed -> #2={x}"}},
      {"09NP1",
       {"UM2,header.def",
        "DBG: PRE-TRANSLATOR - 'data-type' not found -> section=DATATYPE,data-type={09}"}},
      {"01np1",
       {"UM3,header.def", "DBG: PRE-TRANSLATOR - 'command' not found -> section=CMD,command={np}"}},
      {"01DL", {"DBG: PRE-TRANSLATOR - unable to split command -> #2={01DL}"}},
  };
  for (const Case& c : cases) {
    // Each case has its own log capture and record set, so the counts and messages of one do not
    // reach the next.
    RunLogCapture log;
    RecordSet records;
    PreTranslator preTranslator(context_, records, header_);
    readHeader();
    EXPECT_FALSE(preTranslator.preTranslate(linesOf({"01NP1", c.line, "01NP2"}))) << c.line;
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(log.untimedLines(), c.log) << c.line;
  }
}

TEST_F(PreTranslatorTest, FixedHeaderFieldsKeepTheirBlanks) {
  readHeader();
  EXPECT_FALSE(run({"01N 1"}));  // the CMD value "N " does not match the key "N"
  EXPECT_EQ(log_.untimedLines().back(),
            "DBG: PRE-TRANSLATOR - 'command' not found -> section=CMD,command={N }");
}

// The same header serves both directions: without a CMD field, direction 0 gives the command
// "ANSWER" and direction 1 fails. No new translator is needed in between, because it reads the
// direction from context_ at each call.
TEST_F(PreTranslatorTest, AnswersWithoutCommandField) {
  context_.direction = 0;
  header_.read(linesOf({"1,t,DATATYPE,2,1,2,,,,,,,", "[DATATYPE]", "OK=result.def"}));
  ASSERT_TRUE(run({"OK1;2", "OK3"}));
  EXPECT_EQ(commandsOf(records_), (std::vector<Command>{{"OK", "1;2", "result.def", "ANSWER"},
                                                        {"OK", "3", "result.def", "ANSWER"}}));
  context_.direction = 1;
  EXPECT_FALSE(run({"OK1"}));
  EXPECT_EQ(log_.untimedLines().back(), "DBG: PRE-TRANSLATOR - no rule found with key 'CMD'");
}

// DATATYPE is looked up before CMD, so its absence is what gets reported. The file name was not
// set, which leaves "UM2," without one. An empty input still succeeds, since the check is made per
// line.
TEST_F(PreTranslatorTest, HeaderWithoutDataTypeField) {
  header_.read(linesOf({"2,c,CMD,2,1,2,,,,,,,"}));
  EXPECT_FALSE(run({"01NP1"}));
  EXPECT_EQ(log_.untimedLines(),
            (std::vector<std::string>{"UM2,",
                                      "DBG: PRE-TRANSLATOR - no rule found with key 'DATATYPE'"}));
  EXPECT_TRUE(run({}));
}

}  // namespace
}  // namespace engine
