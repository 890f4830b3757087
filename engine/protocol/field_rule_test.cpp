/*
 * Checks how header, source and log rules cut fields from a line, which position and value they
 * leave behind, and what they write to the log. Rules are built from rule text through ruleOf,
 * then parsed against short lines with an explicit position. A RunLogCapture in each test collects
 * the log lines, which the failure tests compare word for word.
 */
#include "engine/protocol/field_rule.h"

#include <gtest/gtest.h>

#include "engine/protocol/header_rule.h"
#include "engine/protocol/log_rule.h"
#include "engine/protocol/source_rule.h"
#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;

// Builds a rule from its definition text. Passing false to parse() lets a variable rule go without
// a terminator, and the number is set by hand because no protocol assigns it here; it reappears in
// the status lines.
template <class RuleT>
std::unique_ptr<RuleT> ruleOf(const std::string& line, int number = 0) {
  auto rule = std::make_unique<RuleT>();
  EXPECT_TRUE(rule->parse({1, line}, false)) << line;
  rule->setNumber(number);
  return rule;
}

// Steps through the edge of the line: length 2 on "abcdef" still cuts "f" at position 5, where the
// last index is 6 and equals the line size, but fails at 6, where it would be 7.
TEST(FieldRuleTest, CutsFixedFields) {
  struct Case {
    int length;
    std::string line;
    int position;
    bool ok;
    std::string value;
    int nextPosition;
  } cases[] = {
      {5, "abcd", 0, true, "abcd", 5},  // a last field may lack one character
      {5, "abc", 0, false, "", 0},     {2, "abcdef", 2, true, "cd", 4},
      {2, "abcdef", 5, true, "f", 7},  {2, "abcdef", 6, false, "", 6},
      {2, "abcdef", 7, false, "", 7},  {0, "abcdef", 0, false, "", 0},
      {1, "", 0, false, "", 0},
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    auto rule = ruleOf<SourceRule>("1,n,K,2,1," + std::to_string(c.length) + ",,,,,,,");
    std::int32_t position = c.position;
    EXPECT_EQ(rule->parseField(c.line, position), c.ok) << c.line << " at " << c.position;
    EXPECT_EQ(rule->data(), c.value);
    EXPECT_EQ(position, c.nextPosition);
    // The offset is set before the cut is tried, so it holds the start position even for the cases
    // that fail.
    EXPECT_EQ(rule->offset(), c.position);
  }
}

TEST(FieldRuleTest, CutsVariableFieldsWithoutHonouringQuotes) {
  RunLogCapture capture;
  // The terminator is quoted here because a bare comma would separate the fields of the rule text
  // itself.
  auto first = ruleOf<SourceRule>("1,n,A,2,2,\",\",,,,,,,");
  auto second = ruleOf<SourceRule>("2,n,B,2,2,\",\",,,,,,,");
  std::int32_t position = 0;
  ASSERT_TRUE(first->parseField("12,AB", position));
  EXPECT_EQ(first->data(), "12");
  EXPECT_EQ(position, 3);
  // Continues at position 3, behind the first comma. No further comma follows, so the field ends
  // at 5 and the position becomes 6, one past the line.
  ASSERT_TRUE(second->parseField("12,AB", position));
  EXPECT_EQ(second->data(), "AB");
  EXPECT_EQ(position, 6);
  EXPECT_FALSE(second->parseField("12,AB", position));  // beyond the end

  struct Case {
    std::string line;
    std::string value;
  } cases[] = {
      {"   ,x", ""},
      {" \t padded \t,x", "padded"},
      {"\"a,b\"", "\"a"},
      {"q\\\"\\x41\\\\,", "q\"A\\"},
  };
  // Blanks are trimmed before escapes are decoded, and a quote does not protect a comma: "a,b" in
  // quotes is cut at its comma and keeps the opening quote.
  for (const Case& c : cases) {
    position = 0;
    ASSERT_TRUE(first->parseField(c.line, position)) << c.line;
    EXPECT_EQ(first->data(), c.value) << c.line;
  }
  // An empty terminator makes the cut search for a NUL character, which this line does not hold,
  // so the commas stay in the field.
  auto toEnd = ruleOf<SourceRule>("3,n,C,2,2,,,,,,,,");  // empty terminator: to the end
  position = 2;
  ASSERT_TRUE(toEnd->parseField("a,b,c", position));
  EXPECT_EQ(toEnd->data(), "b,c");
  EXPECT_EQ(position, 6);
}

// The seventh and eighth fields of the rule text are the bounds. With type 1 in the fourth field
// they limit the number, with type 2 the length of the text: "abc" has length 3 and misses the
// minimum of 4.
TEST(FieldRuleTest, ReportsCutFailuresAndValuesOutOfRange) {
  struct Case {
    std::string rule;
    std::string line;
    std::vector<std::string> log;
  } cases[] = {
      {"1,n,K,2,1,5,,,,,,,",
       "abc",
       {"UM8,4,0", "DBG: SOURCE RULE - parsing fixed sized field failed -> {abc}, position={0}"}},
      {"1,n,K,2,2,;,,,,,,,", "", {}},  // position 0 on an empty line is not beyond it
      {"1,n,K,1,1,5,0,100,,,,,",
       "100.5",
       {"UM10,4,0", "DBG: SOURCE RULE - 'value' out of range -> {100.5}, min={0}, max={100}"}},
      {"1,n,K,1,1,3,0,100,,,,,", "100", {}},
      {"1,n,K,1,1,3,0,100,,,,,", "abc", {}},  // not a number: reads as 0
      {"1,n,K,1,1,3,,,,,,,", "-99", {}},
      {"1,n,K,2,1,3,4,9,,,,,",
       "abc",
       {"UM10,4,0", "DBG: SOURCE RULE - 'length' out of range -> {abc}, min={4}, max={9}"}},
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    auto rule = ruleOf<SourceRule>(c.rule, 4);
    std::int32_t position = 0;
    // An empty expected log also means that the parse must succeed.
    EXPECT_EQ(rule->parseField(c.line, position), c.log.empty()) << c.rule << " on " << c.line;
    EXPECT_EQ(capture.untimedLines(), c.log) << c.rule << " on " << c.line;
    if (!c.log.empty()) {
      EXPECT_EQ(rule->data(), "");
    }
  }
}

TEST(FieldRuleTest, OptionYLeavesPositionAndValueAlone) {
  RunLogCapture capture;
  auto rule = ruleOf<HeaderRule>("1,n,K,2,1,2,,,,,,,");
  std::int32_t position = 0;
  ASSERT_TRUE(rule->parseField("abcd", position));
  auto skipped = ruleOf<HeaderRule>("1,n,K,2,1,2,,,,,,y,");
  // A fixed cut on an empty line would fail, so success here shows that the option returns before
  // any cut. The position stays at the 2 left by the first rule.
  ASSERT_TRUE(skipped->parseField("", position));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(skipped->data(), "");
}

TEST(FieldRuleTest, HeaderRuleConsumedLength) {
  RunLogCapture capture;
  auto fixed = ruleOf<HeaderRule>("1,n,K,2,1,3,,,,,,,");
  // A fixed rule answers from its length alone, before it has parsed anything.
  EXPECT_EQ(fixed->consumedLength(), 3);
  auto variable = ruleOf<HeaderRule>("1,n,K,2,2,;,,,,,,,");
  std::int32_t position = 0;
  ASSERT_TRUE(variable->parseField("  ab ;rest", position));
  EXPECT_EQ(variable->consumedLength(), 3);  // "ab" and its terminator; blanks not counted
  HeaderRule unparsed;
  EXPECT_EQ(unparsed.consumedLength(), -1);
}

TEST(FieldRuleTest, HeaderRuleReportsUnderItsOwnComponent) {
  RunLogCapture capture;
  auto rule = ruleOf<HeaderRule>("1,n,K,2,2,;,,,,,,,", 2);
  // Position 5 is beyond the three characters of the line; position 3 would still have been
  // accepted and given an empty field.
  std::int32_t position = 5;
  EXPECT_FALSE(rule->parseField("abc", position));
  EXPECT_EQ(capture.untimedLines(),
            (std::vector<std::string>{
                "UM8,2,0",
                "DBG: HEADER RULE - parsing variable sized field failed -> {abc}, position={5}"}));
}

TEST(FieldRuleTest, LogFieldsAreCutSilentlyAndTestedByTheirMacro) {
  RunLogCapture capture;
  auto rule = ruleOf<LogRule>("1,n,K,2,2,;,5,6,,,,y,cmp(OK)");
  std::int32_t position = 0;
  ASSERT_TRUE(rule->parseLogField("OK;x", position));  // option and bounds ignored
  // Starts at a number that is none of the results expected below, so the check proves that test()
  // wrote it.
  int result = 7;
  ASSERT_TRUE(rule->test(result));
  EXPECT_EQ(result, 1);
  // The second cut takes "x" up to the end and leaves position 5 on a line of four characters,
  // which is why the third cut below fails.
  ASSERT_TRUE(rule->parseLogField("OK;x", position));
  ASSERT_TRUE(rule->test(result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(rule->parseLogField("OK;x", position));

  auto plain = ruleOf<LogRule>("1,n,K,2,2,;,,,,,,,");
  // A rule without a macro gives -1, distinct from 0 for no match and 1 for a match.
  ASSERT_TRUE(plain->test(result));
  EXPECT_EQ(result, -1);

  auto failing = ruleOf<LogRule>("1,n,K,2,2,;,,,,,,,sl(9)");
  position = 0;
  ASSERT_TRUE(failing->parseLogField("ab", position));
  EXPECT_FALSE(failing->test(result));
  // Holds only the lines of the failing macro, which also proves that the failed cut above wrote
  // nothing.
  EXPECT_EQ(capture.untimedLines(),
            (std::vector<std::string>{"UM9,sl(),,", "DBG: MACRO - macro 'sl()' execution error",
                                      "DBG: LOG RULE - macro execution failed"}));
}

// Builds the rule directly because ruleOf expects parsing to succeed. The 9 given as the line
// number comes back as "#9" in the debug line.
TEST(FieldRuleTest, InvalidMacroTextRejectsALogRule) {
  RunLogCapture capture;
  LogRule rule;
  EXPECT_FALSE(rule.parse({9, "1,n,K,2,2,;,,,,,,,nosuch()"}, true));
  EXPECT_EQ(
      capture.untimedLines(),
      (std::vector<std::string>{
          "UM9,invalid macro,,",
          "DBG: LOG RULE - line contains invalid macro(s) -> #9={1,n,K,2,2,;,,,,,,,nosuch()}"}));
}

}  // namespace
}  // namespace engine
