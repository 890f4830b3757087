/*
 * Checks how the source and target managers choose a definition's name and path, load it once per
 * name and report failures. The tests write small definition files through the fixture, add
 * records that refer to them, and load these through a manager. The rule name inside a file, the
 * find result or the captured log then shows which file was used.
 */
#include "engine/protocol/protocol_manager.h"

#include <gtest/gtest.h>

#include "tests/support/protocol_fixture.h"

namespace engine {
namespace {

using testing_support::ProtocolFixture;

DataRecord recordOf(const std::string& dataType, const std::string& subDriver = "") {
  DataRecord record;
  record.setDataType(dataType);
  record.setSubDriver(subDriver);
  return record;
}

TEST(ProtocolManagerTest, NamesAndPathsInBothDirections) {
  ProtocolFixture fixture;
  fixture.writeLines(".\\protocol\\bo\\plu.def", {"1,bo,K,2,2,;,,,,,,,"});
  fixture.writeLines(".\\protocol\\skap\\plu.def", {"1,skap,K,2,2,;,,,,,,,"});
  fixture.writeLines(".\\protocol\\lq\\plu.def", {"1,lq,K,2,2,;,,,,,,,"});
  // The direction decides which side is read from the "bo" folder: the source with 1, the target
  // with 0. Names from that folder are the bare file name, while names from the other side carry
  // their folder, as in "skap\plu.def" or "lq\plu.def".
  struct Case {
    int direction;
    bool source;
    std::string subDriver;
    std::string name;
    std::string ruleName;  // tells which file was read
  } cases[] = {
      {1, true, "", "plu.def", "bo"},
      {0, true, "", "skap\\plu.def", "skap"},
      {1, false, "lq", "lq\\plu.def", "lq"},
      {0, false, "", "plu.def", "bo"},
  };
  for (const Case& c : cases) {
    TranslationContext context{c.direction, "bo", "skap"};
    RecordSet records;
    records.addCopy(recordOf("plu.def", c.subDriver));
    // The same record again: its name is already loaded, so the protocol count must stay 1.
    records.addCopy(recordOf("plu.def", c.subDriver));
    std::string ruleName;
    std::size_t loaded = 0;
    if (c.source) {
      SourceProtocolManager manager(context, records);
      ASSERT_TRUE(manager.loadAll());
      loaded = manager.protocols().size();
      ASSERT_NE(manager.find(c.name), nullptr) << c.name;
      ruleName = manager.find(c.name)->rules()[0]->name();
    } else {
      TargetProtocolManager manager(context, records);
      ASSERT_TRUE(manager.loadAll());
      loaded = manager.protocols().size();
      ASSERT_NE(manager.find(c.name), nullptr) << c.name;
      ruleName = manager.find(c.name)->rules()[0]->name();
    }
    EXPECT_EQ(loaded, 1u) << "loaded once per name";
    EXPECT_EQ(ruleName, c.ruleName) << c.name;
  }
}

// Both records share the data type "plu.def", so only the sub-driver folder in the name keeps the
// two definitions apart. Without it the second would count as loaded already.
TEST(ProtocolManagerTest, TargetsOfTwoSubDriversAreTwoProtocols) {
  ProtocolFixture fixture;
  fixture.writeLines(".\\protocol\\skap\\plu.def", {"1,n,K,2,2,;,,,,,,,"});
  fixture.writeLines(".\\protocol\\lq\\plu.def", {"1,n,K,2,2,;,,,,,,,"});
  fixture.records.addCopy(recordOf("plu.def", "skap"));
  fixture.records.addCopy(recordOf("plu.def", "lq"));
  ASSERT_TRUE(fixture.targets.loadAll());
  EXPECT_EQ(fixture.targets.protocols().size(), 2u);
  EXPECT_EQ(fixture.targets.find("SKAP\\plu.def"), nullptr);  // names compare exactly
}

TEST(ProtocolManagerTest, FailuresToLoad) {
  ProtocolFixture fixture;
  fixture.writeLines(".\\protocol\\bo\\good.def", {"1,n,K,2,2,;,,,,,,,"});
  fixture.writeLines(".\\protocol\\bo\\bad.def", {"[NOFORMAT]"});
  fixture.records.addCopy(recordOf("good.def"));
  fixture.records.addCopy(recordOf("missing.def"));
  fixture.records.addCopy(recordOf("bad.def"));
  // Loading stops at the second record, so "bad.def" is not touched here and the log holds nothing
  // about it.
  EXPECT_FALSE(fixture.sources.loadAll());
  EXPECT_EQ(fixture.log.untimedLines(),
            (std::vector<std::string>{
                "DBG: FILE - open error -> {.\\protocol\\bo\\missing.def}", "UM6,missing.def",
                "DBG: SOURCE PROTOCOL MANAGER - reading source protocol file failed"}));
  // A failure does not undo earlier loads.
  EXPECT_NE(fixture.sources.find("good.def"), nullptr);

  testing_support::RunLogCapture log;
  // The third record is loaded directly, since loadAll would stop at the missing file again. Its
  // header has no format token, so the read fails and the protocol is discarded before it gets a
  // name.
  EXPECT_FALSE(fixture.sources.load(fixture.records[2]));
  EXPECT_EQ(fixture.sources.find("bad.def"), nullptr);
  EXPECT_EQ(log.untimedLines(),
            (std::vector<std::string>{
                "DBG: SOURCE PROTOCOL - wrong section format -> #1={[NOFORMAT]}",
                "DBG: SOURCE PROTOCOL MANAGER - reading source protocol data failed"}));
}

// A rule that is rejected while its file is read names that file as it is
// loaded: a sub-driver's target is "<tag>\<file>", not the caller's file of
// the same name.
TEST(ProtocolManagerTest, RejectionsWhileReadingNameTheDefinition) {
  ProtocolFixture fixture;
  fixture.writeLines(".\\protocol\\lq\\plu.def",
                     {"[WRITE, w]", "1,p,PRICE,1,2,;,,,,,,,\"acl(0)\""});
  fixture.records.addCopy(recordOf("plu.def", "lq"));
  // A stale name is planted here to prove that load sets the new one before the rules are read.
  // Setting it afterwards would put "plu.def" into the status line below.
  runStatus().name = "plu.def";  // what the source side left
  // The macro does not compile, but a rejected rule is only dropped; the read and the load still
  // succeed.
  ASSERT_TRUE(fixture.targets.loadAll());
  EXPECT_EQ(fixture.log.untimedLines()[0], "UM9,invalid macro,WRITE,lq\\plu.def");
}

}  // namespace
}  // namespace engine
