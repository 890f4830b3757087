/*
 * Feeds log lines to a LogInterpreter and compares the complete captured run log, status lines and
 * debug lines in order. One definition covers sections that report a status, one that only writes
 * a debug line, one without macros and one whose name has no status. The last test builds its own
 * protocol with a macro that fails.
 */
#include "engine/translate/log_interpreter.h"

#include <gtest/gtest.h>

#include "tests/support/translation_fixture.h"

namespace engine {
namespace {

using testing_support::linesOf;
using testing_support::RunLogCapture;

// Log lines "<code>;<text>": sections tested on the code field.
const std::initializer_list<std::string> kLogDefinition = {
    "1,c,CODE,2,2,;,,,,,,,",  // default section: never tried
    "[SOK]",
    "1,c,CODE,2,2,;,,,,,,,cmp(00)",
    "[EXCLUDE]",
    "1,c,CODE,2,2,;,,,,,,,cmp(99)",
    "[SMEM]",
    "1,c,CODE,2,2,;,,,,,,,\"in(M)\"",
    "[SNOS]",
    "1,c,CODE,2,2,;,,,,,,,cmp(N1)",
    "2,t,TEXT,2,2,;,,,,,,,cmp(full)",
    "[NOMACRO]",
    "1,c,CODE,2,2,;,,,,,,,",
    "[OTHER]",
    "1,c,CODE,2,2,;,,,,,,,cmp(M9)",
};

// interpreter_ keeps a reference to protocol_, so protocol_ must be declared first.
class LogInterpreterTest : public ::testing::Test {
 protected:
  // The program, batch and log file set here are the values seen in the expected lines, such as
  // "SOTH,skap,0,l_skap_0.txt,6".
  void SetUp() override {
    ASSERT_TRUE(protocol_.read(linesOf(kLogDefinition)));
    runStatus().setDirection(0);
    runStatus().program = "skap";
    runStatus().batch = 0;
    runStatus().logFile = "l_skap_0.txt";
  }
  RunLogCapture log_;
  LogProtocol protocol_;
  LogInterpreter interpreter_{protocol_};
};

// SNOS tests two fields: "N1;full" passes both, while "N1;other" fails on the text and, matching
// nothing else, becomes SOTH. Blank lines report nothing but still count, which is why that line
// is number 6. NOMACRO cuts its field without testing it and so never matches; otherwise
// "XX;unknown" would not be SOTH.
TEST_F(LogInterpreterTest, EachLineIsReportedForEverySectionItMatches) {
  ASSERT_TRUE(
      interpreter_.interpret(linesOf({"00;done", "   ", "99;ignore", "M1;low memory", "N1;full",
                                      "N1;other", "M9;both", "XX;unknown", "", "00"})));
  EXPECT_EQ(log_.untimedLines(), (std::vector<std::string>{
                                     "SOK,skap,0",
                                     "DBG: LOG INTERPRETER - SOK -> {00;done}",
                                     "DBG: LOG INTERPRETER - EXCLUDE -> {99;ignore}",
                                     "SMEM,skap,0",
                                     "DBG: LOG INTERPRETER - SMEM -> {M1;low memory}",
                                     "SNOS,skap,0",
                                     "DBG: LOG INTERPRETER - SNOS -> {N1;full}",
                                     "SOTH,skap,0,l_skap_0.txt,6",
                                     "DBG: LOG INTERPRETER - SOTH -> {N1;other}",
                                     // M9 matches SMEM (holds M) and OTHER, which reports nothing.
                                     "SMEM,skap,0",
                                     "DBG: LOG INTERPRETER - SMEM -> {M9;both}",
                                     "SOTH,skap,0,l_skap_0.txt,8",
                                     "DBG: LOG INTERPRETER - SOTH -> {XX;unknown}",
                                     "SOK,skap,0",
                                     "DBG: LOG INTERPRETER - SOK -> {00}",
                                 }));
  // SOK alone leaves this flag down, as the empty-log test shows, so another status in this log
  // raised it.
  EXPECT_TRUE(runStatus().systemFlag());
  EXPECT_FALSE(runStatus().userFlag());
}

TEST_F(LogInterpreterTest, EmptyLogIsOneSok) {
  ASSERT_TRUE(interpreter_.interpret(common::TextLineList()));
  EXPECT_EQ(log_.untimedLines(),
            (std::vector<std::string>{"SOK,skap,0", "DBG: LOG INTERPRETER - SOK"}));
  EXPECT_FALSE(runStatus().systemFlag());
}

// sl(5) fails in the first section, so SMEM is not tried although cmp(M1) fits the line. The line
// ends as SOTH, and interpret still returns true.
TEST_F(LogInterpreterTest, AFailingMacroEndsTheTryingOfSections) {
  LogProtocol protocol;
  ASSERT_TRUE(protocol.read(
      linesOf({"[SOK]", "1,c,CODE,2,2,;,,,,,,,sl(5)", "[SMEM]", "1,c,CODE,2,2,;,,,,,,,cmp(M1)"})));
  LogInterpreter interpreter(protocol);
  ASSERT_TRUE(interpreter.interpret(linesOf({"M1;x"})));
  EXPECT_EQ(log_.untimedLines(),
            (std::vector<std::string>{
                "UD9,sl(),SMEM,", "DBG: MACRO - macro 'sl()' execution error",
                "DBG: LOG RULE - macro execution failed",
                "DBG: LOG INTERPRETER - processing log line failed -> #1={M1;x}",
                "SOTH,skap,0,l_skap_0.txt,1", "DBG: LOG INTERPRETER - SOTH -> {M1;x}"}));
}

}  // namespace
}  // namespace engine
