/*
 * Runs macro texts through MacroList and checks the resulting values, the reports of failing calls
 * and the fault texts of rejected ones; one test calls splitMacroCall directly. The other tests go
 * through run(), which folds compiling, running and the result into one string to compare. The
 * fixture fills the shared macro environment before each test and resets it afterwards, so no test
 * sees what another one stored.
 */
#include "engine/macro/macro.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/macro/macro_environment.h"
#include "engine/macro/macro_list.h"
#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;

// Compiles `text` and runs it on `value`; the value afterwards, or
// "<compile>" / "<fail>" when compiling or running failed.
std::string run(const std::string& text, std::string value) {
  MacroList list;
  if (!list.compile(text)) return "<compile>";
  // A failing list has to empty the value; the second marker makes a kept value show up as a
  // mismatch.
  if (!list.execute(value)) return value.empty() ? "<fail>" : "<fail, value kept>";
  return value;
}

class MacroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store lives as long as the process, so text from an earlier test could otherwise reach
    // getv().
    macroEnvironment().valueStore.clear();
    common::TextLineList lines;
    lines.append({1, "[STORE]"});
    // Written with a capital while the tests ask for g(name), so the lookup has to ignore case.
    lines.append({2, "Name=Corner Shop"});
    lines.append({3, "MAXLEN=10"});
    settings_.parse(lines);
    macroEnvironment().settings = &settings_;
  }
  void TearDown() override {
    // The environment holds only a pointer, and settings_ is destroyed with the fixture.
    macroEnvironment().settings = nullptr;
    macroEnvironment().valueStore.clear();
  }

  RunLogCapture capture_;
  common::IniSettings settings_;
};

// Besides the plain effects, the rows fix the edges: acl(ab,4) pads "1" to "aaa1" because only the
// first pad character counts, add(1) on 2147483647 wraps to -2147483648, and the last row shows
// that blanks around calls, names and arguments are dropped.
TEST_F(MacroTest, EffectsOfTheStringMacros) {
  struct Case {
    const char* text;
    const char* value;
    const char* result;
  } cases[] = {
      {"sl(2)", "abcdef", "cdef"},
      {"sl(0)", "abc", "abc"},
      {"sl(3)", "abc", ""},
      {"sr(2)", "abcdef", "abcd"},
      {"sl(2);sr(1)", "abcdef", "cde"},
      {"scl(0)", "000120", "120"},
      {"scl(0)", "000", ""},
      {"scr(0)", "12000", "12"},
      {"scr(' ')", "ab  ", "ab"},
      {"mid(1,2)", "abcdef", "bc"},
      {"mid(2,5)", "abcdef", "cdef"},
      {"mid(5,1)", "abcdef", "f"},
      {"mid(6,1)", "abcdef", ""},
      {"g(name)", "x", "Corner Shop"},
      {"cmp(abc)", "abc", "1"},
      {"cmp(abc)", "ABC", "0"},
      {"in(bc)", "abcd", "1"},
      {"in(x)", "abcd", "0"},
      {"in('')", "abcd", "1"},
      {"acl(0,6)", "42", "000042"},
      {"acl(0,6)", "", "000000"},
      {"acl(0,2)", "1234", "1234"},
      {"acr(x,4)", "ab", "abxx"},
      {"acl(ab,4)", "1", "aaa1"},
      {"acl('',5)", "42", "42"},
      {"acr(,5)", "42", "42"},  // no pad character: unchanged
      {"neacl(0,6)", "", ""},
      {"neacl(0,6)", "7", "000007"},
      {"neacr(-,3)", "", ""},
      {"neacr(-,3)", "a", "a--"},
      {"add(1)", "41", "42"},
      {"add(1)", "abc", "1"},
      {"add(-5)", "3", "-2"},
      {"sub(1)", "0", "-1"},
      {"add(1)", "2147483647", "-2147483648"},
      {"lid(2)", "abcd", "ab"},
      {"lid(9)", "abcd", "abcd"},
      {"lid(0)", "", ""},
      {"rid(2)", "abcd", "cd"},
      {"rid(4)", "abcd", "abcd"},
      {"len()", "abcd", "4"},
      {"len()", "", "0"},
      {"LEN()", "ab", "2"},
      {"dtoh()", "255", "FF"},
      {"dtoh()", "0", "0"},
      {"dtoh()", "-1", "FFFFFFFF"},
      {"htod()", "ff", "255"},
      {"htod()", "1", "16"},
      {"htod()", "A", "160"},
      {"htod()", "zz9", "0"},
      {"htod()", "", "0"},
      {" sl( 1 ) ; sr(1) ", "abc", "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.text, c.value), c.result) << c.text << " on " << c.value;
}

// Many rows go one step beyond what the test above accepts: on "abc", sl(3) empties the value and
// sl(4) fails. In the last row sl(9) fails on "bc", so len() must not run; if it did, the result
// would be a number and not an empty value.
TEST_F(MacroTest, FailuresReportTheMacroAndEmptyTheValue) {
  struct Case {
    const char* text;
    const char* value;
    const char* debug;
  } cases[] = {
      {"sl(4)", "abc", "macro 'sl()' execution error"},
      {"sl(-1)", "abc", "macro 'sl()' execution error"},
      {"sr(4)", "abc", "macro 'sr()' execution error"},
      {"scl(00)", "abc", "macro 'scl()' argument error"},
      {"scr('')", "abc", "macro 'scr()' argument error"},
      {"mid(0,3)", "", "macro 'mid()' execution error"},
      {"mid(-1,1)", "abc", "macro 'mid()' execution error"},
      {"mid(4,1)", "abc", "macro 'mid()' execution error"},
      {"mid(0,0)", "abc", "macro 'mid()' execution error"},
      {"mid(1,4)", "abc", "macro 'mid()' execution error"},
      {"g(nosuch)", "abc", "macro 'g()' definition error"},
      {"lid(0)", "abc", "macro 'lid()' execution error"},
      {"rid(-2)", "abc", "macro 'rid()' execution error"},
      {"sl(1);sl(9);len()", "abc", "macro 'sl()' execution error"},
  };
  for (const Case& c : cases) {
    // A capture for each row, so that the lines compared below come from this row alone.
    RunLogCapture capture;
    // These two become the last fields of the expected status line.
    runStatus().section = "PLU";
    runStatus().name = "plu.def";
    EXPECT_EQ(run(c.text, c.value), "<fail>") << c.text;
    // Skips the 7 characters of "macro '" and then cuts at the next quote, so "macro 'sl()'
    // execution error" leaves "sl()".
    std::string name = std::string(c.debug).substr(7);
    name = name.substr(0, name.find('\''));
    // Exactly two lines in the order fail() writes them: the status line, then the debug line.
    EXPECT_EQ(capture.untimedLines(),
              (std::vector<std::string>{"UM9," + name + ",PLU,plu.def",
                                        std::string("DBG: MACRO - ") + c.debug}))
        << c.text;
  }
}

// The rows cover empty calls, calls that cannot be split, and calls no table entry fits. In the
// last one the open quote swallows the comma, so mid gets one argument and the fault mentions the
// quote as well.
TEST_F(MacroTest, CompileRejectsInvalidCallsAndSaysWhy) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"sl(1);", "an empty call (a \";\" with no call after it)"},
      {"", "an empty call (a \";\" with no call after it)"},
      {"sl(1);;sr(1)", "an empty call (a \";\" with no call after it)"},
      {"sl", "'sl': no \"(\""},
      {"sl(1", "'sl(1': no \")\""},
      {"(1)", "'(1)': no macro name before \"(\""},
      {"len(1)", "'len(1)': len() takes 0 arguments, not 1"},
      {"sl()", "'sl()': sl() takes 1 argument, not 0"},
      {"sl(1,2)", "'sl(1,2)': sl() takes 1 argument, not 2"},
      {"nosuch()", "'nosuch()': no macro is named nosuch()"},
      {"len();mid(1)", "'mid(1)': mid() takes 2 arguments, not 1"},
      {"mid(\"1,2)", "'mid(\"1,2)': mid() takes 2 arguments, not 1 (a double quote is not closed)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.text, "abc"), "<compile>") << c.text;
    // run() keeps its list to itself, so the text is compiled again here to read the fault.
    MacroList list;
    EXPECT_FALSE(list.compile(c.text));
    EXPECT_EQ(list.fault(), c.fault) << c.text;
  }
  MacroList list;
  ASSERT_TRUE(list.compile("MID( 1 , 2 );Len()"));
  EXPECT_EQ(list.fault(), "");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.call(0).name(), "mid");
  // Here 4 and 18 are the positions of mid and len in kStringMacros; an entry inserted before them
  // changes these numbers.
  EXPECT_EQ(list.call(0).index(), 4);
  EXPECT_EQ(list.call(1).index(), 18);
}

TEST_F(MacroTest, ArgumentQuoting) {
  std::string name;
  // Shared by all rows, so a row with fewer arguments than the one before also proves that
  // splitMacroCall clears the vector.
  std::vector<std::string> arguments;
  struct Case {
    const char* call;
    std::vector<std::string> arguments;
  } cases[] = {
      {"f()", {}},
      {"f( )", {}},
      {"f(a, b)", {"a", "b"}},
      {"f(' a ',b)", {" a ", "b"}},
      {"f('a,b')", {"a", "b"}},        // single quotes do not protect a comma
      {"f(\"a,b\",c)", {"a,b", "c"}},  // double quotes do
      {"f(\\x29,x)", {")", "x"}},      // an escape still undecoded when cut out
      {"f(a)trailing", {"a"}},
      {"f(\"(\",x)", {"(", "x"}},  // a quoted "(" is no opening parenthesis
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(splitMacroCall(c.call, name, arguments)) << c.call;
    EXPECT_EQ(name, "f");
    EXPECT_EQ(arguments, c.arguments) << c.call;
  }
}

// Each run() builds a new list, so the text can survive only in the macro environment. The steps
// build on each other and must keep their order.
TEST_F(MacroTest, ValueStoreLivesAcrossLists) {
  EXPECT_EQ(run("putv()", "kept"), "");
  EXPECT_EQ(run("putv()", ""), "");  // an empty value keeps the old store
  EXPECT_EQ(run("getv()", "x"), "kept");
  EXPECT_EQ(run("clrv()", "x"), "");
  EXPECT_EQ(run("getv()", "x"), "");
}

// Only the form is checked, since the values follow the clock.
TEST_F(MacroTest, DateAndTimeForms) {
  EXPECT_TRUE(std::regex_match(run("d()", ""), std::regex(R"(\d\d-\d\d-\d{4})")));
  EXPECT_TRUE(std::regex_match(run("t()", ""), std::regex(R"(\d\d:\d\d:\d\d)")));
}

TEST_F(MacroTest, ValuesGrowOnlyToTheLimit) {
  const std::string limit(kMaximumValueLength, 'x');
  // A width of exactly 65536 is still allowed; one more fails.
  EXPECT_EQ(run("acl(x,65536)", "x"), limit);
  EXPECT_EQ(run("acl(x,65537)", "x"), "<fail>");
  EXPECT_EQ(run("neacl(x,100000)", ""), "");           // an empty value is not padded
  EXPECT_EQ(run("acr(,100000)", "ab"), "ab");          // an empty pad text pads nothing
  // The value starts 2 over the limit and ends 1 over it, which passes because the call made it
  // shorter.
  EXPECT_EQ(run("sr(1)", limit + "yz"), limit + "y");  // a long value passes calls that shorten it
  // putv() empties the value, the first getv() brings back all 65536 characters and the second
  // replaces them with the same text, so nothing passes the limit.
  EXPECT_EQ(run("putv();getv();getv()", limit), limit);
}

TEST_F(MacroTest, SettingsLookupWithoutSettingsFails) {
  // The fixture's settings do hold this name, so only the null pointer can make the call fail.
  macroEnvironment().settings = nullptr;
  EXPECT_EQ(run("g(name)", "x"), "<fail>");
}

}  // namespace
}  // namespace engine
