/*
 * Checks macros that read other source fields by running whole translations: a header, a source
 * definition and a target definition are written to a store, one line is translated, and the
 * target line is compared. A failing translation is returned as text starting with "<fail>", so
 * successes and failures fit one table. The macros read their settings through the global
 * macroEnvironment, which the fixture points at its own LIMITS section. The last test calls
 * replaceRescanning directly, without a translation.
 */
#include <gtest/gtest.h>

#include "engine/macro/macro_environment.h"
#include "engine/macro/source_rule_macro.h"
#include "tests/support/translation_fixture.h"

namespace engine {
namespace {

using testing_support::TranslationFixture;

// Header: data type D, command P. Source section P: SCALE; PLUNR; NR; NAME;
// section Q holds PRICE.
class SourceRuleMacroTest : public ::testing::Test {
 protected:
  // MAXLEN=10 is the limit that the itg and trunc cases read.
  void SetUp() override {
    common::TextLineList lines;
    lines.append({1, "[LIMITS]"});
    lines.append({2, "MAXLEN=10"});
    settings_.parse(lines);
    macroEnvironment().settings = &settings_;
  }
  // The environment outlives the fixture, so the pointer is cleared before settings_ is destroyed.
  void TearDown() override { macroEnvironment().settings = nullptr; }

  // The target line for `input` when the target section P holds `rules`,
  // or "<fail>" with the last debug line.
  std::string translate(std::initializer_list<std::string> rules, const std::string& input) {
    // A new fixture for each call keeps records, protocols and log lines of one case out of the
    // next.
    TranslationFixture fixture;
    fixture.writeLines(".\\protocol\\bo\\header.def",
                       {"1,t,DATATYPE,2,1,1,,,,,,,", "2,c,CMD,2,1,1,,,,,,,", "[DATATYPE]",
                        "D=d.def", "[CMD]", "P=P"});
    fixture.writeLines(
        ".\\protocol\\bo\\d.def",
        {"[P,r]", "1,s,SCALE,2,2,;,,,,,,,", "2,r,PLUNR,2,2,;,,,,,,,", "3,n,NR,2,2,;,,,,,,,",
         "4,m,NAME,2,2,;,,,,,,,", "[Q,r]", "5,p,PRICE,2,2,;,,,,,,,"});
    std::vector<std::string> target = {"[P,w]"};
    // The caller's rules go behind the "[P,w]" heading and so belong to the command P that the
    // input line selects.
    target.insert(target.end(), rules.begin(), rules.end());
    std::string bytes;
    for (const std::string& line : target) bytes += line + "\r\n";
    fixture.store.write("protocol/skap/d.def", bytes);
    if (fixture.translate({input})) return std::string(fixture.records[0].targetLine().text);
    std::vector<std::string> log = fixture.log.untimedLines();
    // The failing macro reports itself before the rule and the translator do.
    return "<fail> " + (log.size() >= 3 ? log[log.size() - 3] : std::string());
  }

  // A single rule that writes the value of NAME through `macro`.
  std::string withMacro(const std::string& macro, const std::string& input) {
    // The quotes keep the commas between macro arguments from being read as separators of the
    // rule's own fields.
    return translate({"1,x,NAME,2,2,,,,,,,,\"" + macro + "\""}, input);
  }

  common::IniSettings settings_;
};

// The if-like macros compare a source field with a constant. For "it(PLUNR,0,1)" a PLUNR of 0
// gives 1, while 5 gives the field's own value, 5. For itc and ita, "000" counts as equal to 0 and
// gives an empty result, but "0A0" does not. iat needs both comparisons to hold and otherwise
// leaves NAME as it is.
TEST_F(SourceRuleMacroTest, EffectsAndFailures) {
  // trunc cuts the 14 letters to the 10 of MAXLEN, but gives an empty value when its comparison
  // fails. Setting names ignore case ("maxlen" works) while source keys do not ("nr" fails). PRICE
  // fails because it belongs to section Q, not to the command's section P.
  struct Case {
    const char* macro;
    const char* input;  // SCALE;PLUNR;NR;NAME after the header "DP"
    const char* result;
  } cases[] = {
      {"it(PLUNR,0,1)", "DP3;0;;APPLES", "1"},
      {"it(PLUNR,0,1)", "DP3;5;;APPLES", "5"},
      {"itc(NR,0,X)", "DP3;0;000;APPLES", ""},
      {"itc(NR,0,X)", "DP3;0;;APPLES", ""},
      {"itc(NR,0,X)", "DP3;0;0A0;APPLES", "X"},
      {"ita(NR,0)", "DP3;0;000;APPLES", ""},
      {"ita(NR,0)", "DP3;0;0A0;APPLES", "0A0"},
      {"ite(SCALE,3,x,y)", "DP3;0;;APPLES", "x"},
      {"ite(SCALE,3,x,y)", "DP4;0;;APPLES", "y"},
      {"iat(SCALE,3,NR,7,yes)", "DP3;0;7;APPLES", "yes"},
      {"iat(SCALE,3,NR,7,yes)", "DP3;0;8;APPLES", "APPLES"},
      {"itg(SCALE,3,maxlen)", "DP3;0;;APPLES", "10"},
      {"itg(SCALE,3,MAXLEN)", "DP4;0;;APPLES", ""},
      {"get(NR);len()", "DP3;0;123;APPLES", "3"},
      {"trunc(SCALE,3,MAXLEN)", "DP3;0;;ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
      {"trunc(SCALE,3,MAXLEN)", "DP3;0;;ABC", "ABC"},
      {"trunc(SCALE,4,MAXLEN)", "DP3;0;;ABC", ""},
      {"itr(P,pp)", "DP3;0;;APPLES", "AppppLES"},
      {"itr(P,PP)", "DP3;0;;APPLES", "APPPPLES"},  // the replacement holds the search text
      {"itr('',x)", "DP3;0;;APPLES", "APPLES"},
      {"get(PRICE)", "DP3;0;;APPLES", "<fail> DBG: MACRO - macro 'get()' source rule error"},
      {"get(nr)", "DP3;0;1;APPLES", "<fail> DBG: MACRO - macro 'get()' source rule error"},
      {"it(X,1,2)", "DP3;0;1;APPLES", "<fail> DBG: MACRO - macro 'it()' source rule error"},
      {"iat(SCALE,3,X,1,2)", "DP3;0;1;APPLES",
       "<fail> DBG: MACRO - macro 'iat()' source rule error"},
      {"itg(SCALE,3,NOSUCH)", "DP3;0;;APPLES",
       "<fail> DBG: MACRO - macro 'itg()' definition error"},
      {"trunc(SCALE,3,NOSUCH)", "DP3;0;;APPLES",
       "<fail> DBG: MACRO - macro 'trunc()' definition error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withMacro(c.macro, c.input), c.result) << c.macro << " " << c.input;
}

// The first rule writes "<>" whether or not it skips, so the output shows which later rules ran.
// skipe(0,2) passes over two rules when PLUNR is 0, leaving "<>|3|"; with 5 all of them run.
// skipn(0,1) is the reverse: 0 skips nothing, and 5 skips NAME and leaves "<>|7|".
TEST_F(SourceRuleMacroTest, SkipsPassOverTheFollowingRules) {
  std::initializer_list<std::string> rules = {"1,a,PLUNR,2,2,|,,,<,,>,,\"skipe(0,2)\"",
                                              "2,b,NAME,2,2,|,,,,,,,", "3,c,NR,2,2,|,,,,,,,",
                                              "4,d,SCALE,2,2,|,,,,,,,"};
  EXPECT_EQ(translate(rules, "DP3;0;7;APPLES"), "<>|3|");
  EXPECT_EQ(translate(rules, "DP3;5;7;APPLES"), "<>|APPLES|7|3|");
  std::initializer_list<std::string> negated = {"1,a,PLUNR,2,2,|,,,<,,>,,\"skipn(0,1)\"",
                                                "2,b,NAME,2,2,|,,,,,,,", "3,c,NR,2,2,|,,,,,,,"};
  EXPECT_EQ(translate(negated, "DP3;0;7;APPLES"), "<>|APPLES|7|");
  EXPECT_EQ(translate(negated, "DP3;5;7;APPLES"), "<>|7|");
}

// In "aabb", replacing "ab" by "a" leaves "aab", where the inserted "a" and the following "b" form
// "ab" again; the second replacement gives "aa". An empty search text changes nothing.
TEST(ReplaceRescanningTest, SearchesTheInsertedTextAgain) {
  struct Case {
    const char* value;
    const char* search;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"aabb", "ab", "a", "aa"},  // the join of inserted and following text is found again
      {"a.b.c", ".", "", "abc"}, {"xx", "x", "xy", "xyxy"},
      {"abc", "", "z", "abc"},   {"abc", "d", "z", "abc"},
  };
  for (const Case& c : cases) {
    std::string value = c.value;
    EXPECT_TRUE(replaceRescanning(value, c.search, c.replacement, kMaximumValueLength));
    EXPECT_EQ(value, c.result) << c.value << " " << c.search;
  }
  // Each replacement adds one byte: "aaaa" grows to "bbaaa" (5) and "bbbbaa" (6), and a third
  // would need 7. The call then returns false and leaves the two finished replacements in the
  // value.
  std::string growing = "aaaa";
  EXPECT_FALSE(replaceRescanning(growing, "a", "bb", 6));  // a seventh byte would pass the limit
  EXPECT_EQ(growing, "bbbbaa");
}

}  // namespace
}  // namespace engine
