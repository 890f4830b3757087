#include "engine/translate/translator.h"

#include <gtest/gtest.h>

#include "tests/support/translation_fixture.h"

namespace engine {
namespace {

using testing_support::TranslationFixture;

TEST(TranslatorTest, WorkedExampleTranslatesByteForByte) {
  TranslationFixture fixture;
  fixture.copyFixture("worked_example");
  ASSERT_TRUE(fixture.translate({"01N7;APPLES;250;3"}));
  ASSERT_EQ(fixture.records.size(), 1u);
  const DataRecord& record = fixture.records[0];
  EXPECT_EQ(record.headerLine().text, "01N");
  EXPECT_EQ(record.dataLine().text, "7;APPLES;250;3");
  EXPECT_EQ(record.dataType(), "plu.def");
  EXPECT_EQ(record.command(), "PLU");
  EXPECT_EQ(record.pluNumber(), "7");
  EXPECT_EQ(record.scale(), "3");
  EXPECT_EQ(record.targetLine().text, "P007APPLES;250\r\n");
  EXPECT_EQ(record.targetLine().number, 0);
  ASSERT_EQ(fixture.targets.protocols().size(), 1u);
  EXPECT_EQ(fixture.targets.protocols()[0]->fileName(), "skap\\plu.def");
  EXPECT_TRUE(fixture.log.lines().empty());
}

// A store whose header has a DATATYPE, a CMD, a SCALE and a NAME field and
// whose source section P holds SCALE, NAME and PRICE fields; the target
// definition of sub-driver skap is given by each test.
const std::initializer_list<std::string> kSource = {
    "[P,r]", "1,s,SCALE,2,2,;,,,,,,,", "2,n,NAME,2,2,;,,,,,,,", "3,p,PRICE,2,2,;,,,,,,,",
    "[Q,r]", "4,x,EXTRA,2,2,;,,,,,,,"};

void writeStore(TranslationFixture& fixture, std::initializer_list<std::string> target,
                std::initializer_list<std::string> source = kSource) {
  fixture.writeLines(".\\protocol\\bo\\header.def",
                     {"1,t,DATATYPE,2,1,1,,,,,,,", "2,c,CMD,2,1,1,,,,,,,", "3,s,SCALE,2,1,1,,,,,,,",
                      "4,n,NAME,2,1,1,,,,,,,", "[DATATYPE]", "D=d.def", "[CMD]", "P=P", "Q=Q"});
  fixture.writeLines(".\\protocol\\bo\\d.def", source);
  fixture.writeLines(".\\protocol\\skap\\d.def", target);
}

// Header: data type D, command P, scale 4, name H; data: SCALE 9, NAME S, PRICE 250.
const char* const kInput = "DP4H9;S;250";

TEST(TranslatorTest, RecordKeysThenHeaderThenSourceFields) {
  TranslationFixture fixture;
  writeStore(fixture,
             {"[P,w]", "1,s,SCALE,2,2,|,,,,,,,", "2,n,NAME,2,2,|,,,,,,,", "3,p,PRICE,2,2,|,,,,,,,",
              "4,x,EXTRA,2,2,|,,,<,none,>,,", "5,k,SUBDRIV,2,2,|,,,,,,,"});
  ASSERT_TRUE(fixture.translate({kInput}));
  // SCALE is a record key (the inspector took the header's 4); NAME comes
  // from the header, PRICE from the source; EXTRA belongs to another section.
  EXPECT_EQ(fixture.records[0].targetLine().text, "4|H|250|<none>|skap|");
}

TEST(TranslatorTest, FailuresNameTheRecordAndItsProtocols) {
  struct Case {
    std::initializer_list<std::string> target;
    std::vector<std::string> tail;  // the last log lines
  } cases[] = {
      // A command without a section in the target: nothing to send, which
      // the back office learns from a status line naming file and section.
      {{"[Q,w]", "1,x,EXTRA,2,2,,,,,,,,"},
       {"UM12,skap\\d.def[P]", "DBG: TRANSLATOR - no first rule in section -> {P}"}},
      {{"[P,w]", "1,p,PRICE,1,2,,0,100,,,,,"},
       {"UM10,0,2", "DBG: TARGET RULE - 'value' out of range -> {250}, min={0}, max={100}",
        "DBG: TRANSLATOR - processing data failed -> {250} -> #1={9;S;250}"}},
      {{"[P,w]", "1,n,NAME,2,1,1,2,3,,,,,"},
       {"UM10,0,2", "DBG: TARGET RULE - 'length' out of range -> {H}, min={2}, max={3}",
        "DBG: TRANSLATOR - processing data failed -> {H} -> #1={DP4H}"}},
  };
  for (const Case& c : cases) {
    TranslationFixture fixture;
    writeStore(fixture, c.target);
    EXPECT_FALSE(fixture.translate({kInput}));
    std::vector<std::string> log = fixture.log.untimedLines();
    ASSERT_GE(log.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.tail.size()), log.end()),
              c.tail);
    ASSERT_EQ(fixture.records.size(), 1u);
    EXPECT_EQ(fixture.records[0].targetLine().text, "");
  }
}

// A section that dropped a rule line when it was read translates no record:
// its other rules would put values where the scale expects others. The
// rejection's own status line stands; other sections work as before.
TEST(TranslatorTest, ASectionThatLostARuleTranslatesNoRecord) {
  const std::initializer_list<std::string> sourceLosingP = {
      "[P,r]", "1,s,SCALE,2,2,;,,,,,,,", "2,n,NAME,2,2,;,,,,,,,", "3,p,PRICE,9,2,;,,,,,,,"};
  struct Case {
    const char* what;
    std::initializer_list<std::string> target;
    std::initializer_list<std::string> source;
    const char* status;  // "" when the record translates
  } cases[] = {
      {"a macro that does not compile",
       {"[P,w]", "1,s,SCALE,2,2,|,,,,,,,", "2,p,PRICE,1,2,|,,,,,,,\"acl(0)\"",
        "3,n,NAME,2,2,|,,,,,,,"},
       kSource,
       "UM9,invalid macro,P,skap\\d.def"},
      {"a missing attribute (12 commas)",
       {"[P,w]", "1,s,SCALE,2,2,|,,,,,,,", "2,p,PRICE,1,2,|,,,,,,", "3,n,NAME,2,2,|,,,,,,,"},
       kSource,
       "UM11,macro"},
      {"a source rule with a wrong data type",
       {"[P,w]", "1,p,PRICE,1,2,|,,,,,,,"},
       sourceLosingP,
       "UM11,data type"},
      {"a lost rule of another section",
       {"[Q,w]", "1,x,EXTRA,2,2,|,,,,,,", "[P,w]", "2,p,PRICE,1,2,|,,,,,,,"},
       kSource,
       ""},
  };
  for (const Case& c : cases) {
    TranslationFixture fixture;
    writeStore(fixture, c.target, c.source);
    bool translated = fixture.translate({kInput});
    std::vector<std::string> log = fixture.log.untimedLines();
    if (*c.status == '\0') {
      EXPECT_TRUE(translated) << c.what;
      EXPECT_EQ(fixture.records[0].targetLine().text, "250|") << c.what;
      continue;
    }
    EXPECT_FALSE(translated) << c.what;
    EXPECT_EQ(fixture.records[0].targetLine().text, "") << c.what;
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log[0], c.status) << c.what;
    EXPECT_EQ(log.back().rfind("DBG: TRANSLATOR - section lost a rule when it was read -> {", 0),
              0u)
        << c.what << ": " << log.back();
  }
}

TEST(TranslatorTest, SourceProtocolMissingAtTranslation) {
  TranslationFixture fixture;
  writeStore(fixture, {"[P,w]", "1,s,SCALE,2,2,|,,,,,,,"});
  common::TextLineList headerLines;
  ASSERT_TRUE(common::TextLineList::readFile(".\\protocol\\bo\\header.def", headerLines));
  fixture.header.read(headerLines);
  ASSERT_TRUE(fixture.preTranslator.preTranslate(testing_support::linesOf({kInput})));
  // The source definitions were never loaded.
  EXPECT_FALSE(fixture.translator.translate());
  EXPECT_EQ(fixture.log.untimedLines(),
            (std::vector<std::string>{"UM12,d.def",
                                      "DBG: TRANSLATOR - source protocol not found -> {d.def}"}));
}

TEST(TranslatorTest, EmptyRecordSetTranslates) {
  TranslationFixture fixture;
  EXPECT_TRUE(fixture.translator.translate());
}

}  // namespace
}  // namespace engine
