/*
 * Feeds rule lines to the shared attribute parsing through SourceRule and checks the attributes
 * read, the defaults kept and the log lines written on failure. A RunLogCapture is created before
 * parse runs, so that what parse logs can be compared. The failure table follows the order of the
 * attributes in a line, from id to macro, which pins down that parsing stops at the first faulty
 * one.
 */
#include "engine/protocol/rule.h"

#include <gtest/gtest.h>

#include "engine/protocol/source_rule.h"
#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;

// Blanks around a field are dropped, while blanks and commas inside double quotes belong to the
// value, so the name keeps its comma and its trailing blank. The key is turned to upper case
// (plunr to PLUNR) and the option to lower case (Y to y), which the exact comparisons in sameKey
// and optional rely on.
TEST(RuleTest, ReadsAllThirteenAttributes) {
  RunLogCapture capture;
  SourceRule rule;
  ASSERT_TRUE(
      rule.parse({3, " 12, \"Name, with comma \" ,plunr,1,2,;,-5,99.5,<,0,>,Y,len() "}, true));
  EXPECT_EQ(rule.id(), 12);
  EXPECT_EQ(rule.name(), "Name, with comma ");
  EXPECT_EQ(rule.key(), "PLUNR");
  EXPECT_EQ(rule.dataType(), Rule::kNumeric);
  EXPECT_EQ(rule.lengthType(), Rule::kVariable);
  EXPECT_EQ(rule.terminator(), ";");
  EXPECT_EQ(rule.minValue(), -5.0);
  EXPECT_EQ(rule.maxValue(), 99.5);
  EXPECT_EQ(rule.pre(), "<");
  EXPECT_EQ(rule.defaultValue(), "0");
  EXPECT_EQ(rule.post(), ">");
  EXPECT_EQ(rule.option(), "y");
  EXPECT_EQ(rule.macro(), "len()");
  EXPECT_TRUE(capture.lines().empty());
}

// An empty bound is valid and leaves the default in place. The data type decides which pair the
// two bound fields fill: values for numeric rules, lengths for alphanumeric ones.
TEST(RuleTest, EmptyBoundsKeepTheirDefaults) {
  RunLogCapture capture;
  SourceRule numeric;
  ASSERT_TRUE(numeric.parse({1, "1,n,k,1,1,4,,,,,,,"}, true));
  EXPECT_EQ(numeric.minValue(), -1.7E308);
  EXPECT_EQ(numeric.maxValue(), 1.7E308);
  EXPECT_EQ(numeric.length(), 4);
  SourceRule alpha;
  ASSERT_TRUE(alpha.parse({1, "abc,n,k,2,1,4,,,,,,n,"}, true));
  EXPECT_EQ(alpha.id(), 0);  // a non-numeric id reads as 0
  EXPECT_EQ(alpha.minLength(), 0);
  EXPECT_EQ(alpha.maxLength(), 999);
  EXPECT_EQ(alpha.option(), "n");
}

// Up to the length or terminator, an empty attribute counts as missing. From the bounds on, only
// an absent field does: "1,n,k,2,1,4" lacks the min length, but with one more comma the min length
// is present and empty, and the max length is reported instead.
TEST(RuleTest, ReportsTheFirstFaultyAttribute) {
  struct Case {
    const char* line;
    bool terminatorRequired;
    const char* attribute;
    const char* problem;
  } cases[] = {
      {"", true, nullptr, nullptr},
      {"  # a comment,1,2", true, nullptr, nullptr},
      {",n,k,2,1,4,,,,,,,", true, "id", "missing"},
      {"10000,n,k,2,1,4,,,,,,,", true, "id", "out of range"},
      {"-1,n,k,2,1,4,,,,,,,", true, "id", "out of range"},
      {"1", true, "name", "missing"},
      {"1,n", true, "key", "missing"},
      {"1,n,k", true, "data type", "missing"},
      {"1,n,k,,1", true, "data type", "missing"},
      {"1,n,k,3,1", true, "data type", "out of range"},
      {"1,n,k,x,1", true, "data type", "out of range"},
      {"1,n,k,2", true, "length type", "missing"},
      {"1,n,k,2,0", true, "length type", "out of range"},
      {"1,n,k,2,1", true, "length", "missing"},
      {"1,n,k,2,1,,", true, "length", "missing"},
      {"1,n,k,2,1,1000,,", true, "length", "out of range"},
      {"1,n,k,2,2", true, "terminator", "missing"},
      {"1,n,k,2,2,,,,,,,,", true, "terminator", "missing"},
      {"1,n,k,1,1,4", true, "min value", "missing"},
      {"1,n,k,2,1,4", true, "min length", "missing"},
      {"1,n,k,2,1,4,1000", true, "min length", "out of range"},
      {"1,n,k,1,1,4,", true, "max value", "missing"},
      {"1,n,k,2,1,4,", true, "max length", "missing"},
      {"1,n,k,2,1,4,,-1", true, "max length", "out of range"},
      {"1,n,k,2,1,4,,", true, "pre-fix", "missing"},
      {"1,n,k,2,1,4,,,", true, "default", "missing"},
      {"1,n,k,2,1,4,,,,", true, "post-fix", "missing"},
      {"1,n,k,2,1,4,,,,,", true, "option", "missing"},
      {"1,n,k,2,1,4,,,,,,yes,", true, "option", "out of range"},
      {"1,n,k,2,1,4,,,,,,x,", true, "option", "out of range"},
      {"1,n,k,2,1,4,,,,,,y", true, "macro", "missing"},
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    SourceRule rule;
    EXPECT_FALSE(rule.parse({7, c.line}, c.terminatorRequired)) << c.line;
    std::vector<std::string> expected;
    // A null attribute marks the empty line and the comment, which must fail without logging
    // anything.
    if (c.attribute != nullptr) {
      expected = {std::string("UM11,") + c.attribute, std::string("DBG: RULE - '") + c.attribute +
                                                          "' " + c.problem + " -> #7={" + c.line +
                                                          "}"};
    }
    EXPECT_EQ(capture.untimedLines(), expected) << c.line;
  }
}

// The same empty terminator that fails in the table above passes once terminatorRequired is false.
// Escapes in the field are decoded, so the four characters \r\n become carriage return and line
// feed.
TEST(RuleTest, TerminatorIsOptionalOnlyWhereTheSectionAllowsIt) {
  RunLogCapture capture;
  SourceRule rule;
  EXPECT_TRUE(rule.parse({1, "1,n,k,2,2,,,,,,,,"}, false));
  EXPECT_EQ(rule.terminator(), "");
  EXPECT_TRUE(rule.parse({1, "1,n,k,2,2,\"\\r\\n\",,,,,,,"}, true));
  EXPECT_EQ(rule.terminator(), "\r\n");
}

// The second line is numeric with a fixed length, so it supplies neither a terminator nor length
// bounds. Only a reset before parsing can clear the ";" and bring the max length from 9 back to
// 999.
TEST(RuleTest, AReparsedRuleForgetsItsOldAttributes) {
  RunLogCapture capture;
  SourceRule rule;
  ASSERT_TRUE(rule.parse({1, "1,n,k,2,2,;,3,9,p,d,q,y,len()"}, true));
  ASSERT_TRUE(rule.parse({2, "2,m,j,1,1,4,,,,,,,"}, true));
  EXPECT_EQ(rule.terminator(), "");
  EXPECT_EQ(rule.pre(), "");
  EXPECT_EQ(rule.option(), "");
  EXPECT_EQ(rule.macro(), "");
  EXPECT_EQ(rule.maxLength(), 999);
}

// The fraction is cut towards zero, not rounded down: -2.5 gives -2. The default bounds lie
// outside the 64-bit range and stop at its ends.
TEST(RuleTest, BoundTexts) {
  EXPECT_EQ(boundText(100.9), "100");
  EXPECT_EQ(boundText(-2.5), "-2");
  EXPECT_EQ(boundText(1.7E308), "9223372036854775807");
  EXPECT_EQ(boundText(-1.7E308), "-9223372036854775808");
}

}  // namespace
}  // namespace engine
