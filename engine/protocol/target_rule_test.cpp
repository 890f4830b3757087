#include "engine/protocol/target_rule.h"

#include <gtest/gtest.h>

#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;

TEST(TargetRuleTest, FormatsValues) {
  struct Case {
    std::string rule;
    std::string value;
    std::string text;
  } cases[] = {
      {"1,n,K,2,2,;,,,<,dflt,>,,", "abc", "<abc>;"},
      {"1,n,K,2,2,;,,,<,dflt,>,,", "", "<dflt>;"},
      {"1,n,K,2,2,\\r\\n,,,,,,,", "x", "x\r\n"},             // the whole terminator is written
      {"1,n,K,2,1,3,,,,,,,", "toolong", "toolong"},          // fixed length neither pads nor cuts
      {"1,n,K,2,1,3,,,,,,y,", "abc", ""},                    // option y adds nothing
      {"1,n,K,2,2,;,,,<,dflt,>,,\"sl(9);clrv()\"", "", ""},  // a failing first call ends the list
      {"1,n,K,2,2,;,,,<,dflt,>,,clrv()", "abc", "<>;"},      // a macro never writes the default
      {"1,n,K,2,1,6,,,,,,,\"acl(0,6)\"", "42", "000042"},
      {"1,n,K,1,1,3,0,100,,,,,", "", ""},  // empty: default, no check
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    TargetRule rule;
    ASSERT_TRUE(rule.parse({1, c.rule}, false)) << c.rule;
    std::string text = "stale";
    bool ok = rule.formatValue(c.value, text);
    EXPECT_EQ(text, c.text) << c.rule;
    EXPECT_EQ(ok, c.rule.find("sl(9)") == std::string::npos) << c.rule;
  }
}

TEST(TargetRuleTest, ChecksBoundsOfValuesAndMacroResults) {
  struct Case {
    std::string rule;
    std::string value;
    std::vector<std::string> log;
  } cases[] = {
      {"3,n,K,1,1,3,0,100,,,,,",
       "101",
       {"UM10,0,0", "DBG: TARGET RULE - 'value' out of range -> {101}, min={0}, max={100}"}},
      {"3,n,K,1,1,3,0,100,,,,,add(50)",
       "60",
       {"UM10,0,0", "DBG: TARGET RULE - 'value' out of range -> {110}, min={0}, max={100}"}},
      {"3,n,K,2,1,3,1,3,,,,,clrv()",
       "abc",
       {"UM10,0,0", "DBG: TARGET RULE - 'length' out of range -> {}, min={1}, max={3}"}},
      {"3,n,K,2,1,3,1,3,,,,,sl(5)",
       "abc",
       {"UM9,sl(),,", "DBG: MACRO - macro 'sl()' execution error",
        "DBG: TARGET RULE - macro execution failed"}},
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    TargetRule rule;
    ASSERT_TRUE(rule.parse({1, c.rule}, false)) << c.rule;
    std::string text;
    EXPECT_FALSE(rule.formatValue(c.value, text)) << c.rule;
    EXPECT_EQ(capture.untimedLines(), c.log) << c.rule;
  }
}

TEST(TargetRuleTest, InvalidMacroTextRejectsTheRule) {
  RunLogCapture capture;
  TargetRule rule;
  EXPECT_FALSE(rule.parse({4, "1,n,K,2,2,;,,,,,,,len(1)"}, false));
  EXPECT_EQ(
      capture.untimedLines(),
      (std::vector<std::string>{
          "UM9,invalid macro,,",
          "DBG: TARGET RULE - line contains invalid macro(s) -> #4={1,n,K,2,2,;,,,,,,,len(1)}"}));
}

TEST(TargetRuleTest, MacroEscapesAreDecodedAtThreeStages) {
  RunLogCapture capture;
  // In a rule line, a ")" inside an argument is written as two escaped
  // backslashes followed by x29: the rule line leaves \\x29, the call split
  // leaves \x29, the argument split makes it ")".
  TargetRule rule;
  ASSERT_TRUE(rule.parse({1, "1,n,K,2,2,,,,,,,,\"cmp(a\\\\\\\\x29)\""}, false));
  EXPECT_EQ(rule.macro(), "cmp(a\\\\x29)");
  std::string text;
  ASSERT_TRUE(rule.formatValue("a)", text));
  EXPECT_EQ(text, "1");

  // A comma inside an argument: double quotes around it, escaped inside the
  // quoted macro field of the rule line.
  TargetRule padded;
  ASSERT_TRUE(padded.parse({1, "1,n,K,2,2,,,,,,,,\"cmp(\\\"a,b\\\")\""}, false));
  ASSERT_TRUE(padded.formatValue("a,b", text));
  EXPECT_EQ(text, "1");
}

}  // namespace
}  // namespace engine
