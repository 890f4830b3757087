/*
 * Runs the Inspector on records made by the real PreTranslator from small protocol files that
 * writeStore puts into the fixture's store. The inspect helper does the steps in their needed
 * order: read the header, pre-translate, load the source definitions, inspect. Two tests leave
 * steps out on purpose to reach the missing-definition and empty-set paths.
 */
#include "engine/translate/inspector.h"

#include <gtest/gtest.h>

#include "tests/support/translation_fixture.h"

namespace engine {
namespace {

using testing_support::TranslationFixture;

// The header may hold a SCALE field; the source section P holds the others.
void writeStore(TranslationFixture& fixture, bool headerScale) {
  // In both forms the first two characters of a line are the data type (D or E) and the command
  // (P). With headerScale the header also takes the text up to the next semicolon as SCALE.
  if (headerScale) {
    fixture.writeLines(
        ".\\protocol\\bo\\header.def",
        {"1,t,DATATYPE,2,1,1,,,,,,,", "2,c,CMD,2,1,1,,,,,,,", "3,s,SCALE,2,2,;,,,,,,,",
         "[DATATYPE]", "D=d.def", "E=e.def", "[CMD]", "P=P"});
  } else {
    fixture.writeLines(".\\protocol\\bo\\header.def",
                       {"1,t,DATATYPE,2,1,1,,,,,,,", "2,c,CMD,2,1,1,,,,,,,", "[DATATYPE]",
                        "D=d.def", "E=e.def", "[CMD]", "P=P"});
  }
  fixture.writeLines(
      ".\\protocol\\bo\\d.def",
      {"[P,r]", "1,s,SCALE,2,2,;,,,,,,,", "2,a,AFD,2,2,;,,,,,,,", "3,n,PLUNAME,2,2,;,,,,,,,",
       "4,r,PLUNR,2,2,;,,,,,,,", "5,m,PRESETNAME,2,2,;,,,,,,,", "6,o,PRESETNR,2,2,;,,,,,,,"});
  fixture.writeLines(".\\protocol\\bo\\e.def", {"[P,r]", "1,x,OTHER,2,2,;,,,,,,,"});
}

// The && chain stops at the first step that fails, so a false result may come from any of the
// three.
bool inspect(TranslationFixture& fixture, std::initializer_list<std::string> input) {
  common::TextLineList headerLines;
  common::TextLineList::readFile(".\\protocol\\bo\\header.def", headerLines);
  fixture.header.read(headerLines);
  fixture.header.setFileName("header.def");
  return fixture.preTranslator.preTranslate(testing_support::linesOf(input)) &&
         fixture.sources.loadAll() && fixture.inspector.inspect();
}

// D selects d.def and P its section; the rest, "3;10;APPLES;7;FRUIT;2", is cut at the semicolons
// into the six fields in order.
TEST(InspectorTest, CopiesTheSixValuesIntoTheRecord) {
  TranslationFixture fixture;
  writeStore(fixture, false);
  ASSERT_TRUE(inspect(fixture, {"DP3;10;APPLES;7;FRUIT;2"}));
  const DataRecord& record = fixture.records[0];
  EXPECT_EQ(record.scale(), "3");
  EXPECT_EQ(record.departmentCount(), 1u);
  EXPECT_EQ(record.department(0), "10");
  EXPECT_EQ(record.pluName(), "APPLES");
  EXPECT_EQ(record.pluNumber(), "7");
  EXPECT_EQ(record.presetName(), "FRUIT");
  EXPECT_EQ(record.presetNumber(), "2");
}

// The header takes the empty text before the first semicolon as SCALE, and the data part becomes
// "3;10;A;7;F;2". The source rule would give "3", but the header rule is preferred, so the scale
// is empty while PLUNR still comes from the data.
TEST(InspectorTest, HeaderValueWinsEvenWhenEmpty) {
  TranslationFixture fixture;
  writeStore(fixture, true);
  ASSERT_TRUE(inspect(fixture, {"DP;3;10;A;7;F;2"}));
  EXPECT_EQ(fixture.records[0].scale(), "");
  EXPECT_EQ(fixture.records[0].pluNumber(), "7");
}

// Data type E leads to e.def, whose section P has only OTHER, so all six rules are null and no
// setter runs.
TEST(InspectorTest, RecordWithoutTheKeysIsLeftAlone) {
  TranslationFixture fixture;
  writeStore(fixture, false);
  ASSERT_TRUE(inspect(fixture, {"EP1"}));
  EXPECT_EQ(fixture.records[0].scale(), "");
  EXPECT_EQ(fixture.records[0].departmentCount(), 0u);
}

// loadAll is left out here, so pre-translation succeeds but the lookup of d.def finds nothing.
TEST(InspectorTest, UnloadedSourceDefinitionFails) {
  TranslationFixture fixture;
  writeStore(fixture, false);
  common::TextLineList headerLines;
  common::TextLineList::readFile(".\\protocol\\bo\\header.def", headerLines);
  fixture.header.read(headerLines);
  ASSERT_TRUE(fixture.preTranslator.preTranslate(testing_support::linesOf({"DP3;10;A;7;F;2"})));
  EXPECT_FALSE(fixture.inspector.inspect());
  EXPECT_EQ(fixture.log.untimedLines(),
            (std::vector<std::string>{"UM12,d.def",
                                      "DBG: INSPECTOR - source protocol not found -> {d.def}"}));
}

TEST(InspectorTest, EmptyRecordSet) {
  TranslationFixture fixture;
  EXPECT_TRUE(fixture.inspector.inspect());
  EXPECT_EQ(fixture.log.untimedLines(),
            std::vector<std::string>{"DBG: INSPECTOR - no first command"});
}

}  // namespace
}  // namespace engine
