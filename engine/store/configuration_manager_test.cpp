/*
 * Checks the loading of scales and sub-drivers and the configuration file generated from them,
 * using real files written through StoreFixture. writeDefinitions supplies the definitions that
 * scale records need in order to parse, and writeStore adds four scales, one sub-driver and the
 * generation rules a test passes in. The tests then load a manager and compare its lookups, the
 * bytes of the written file and the debug lines in the captured log.
 */
#include "engine/store/configuration_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

// A store with sub-driver skap (config.def naming ip and port) and lq (no extra values).
void writeDefinitions(StoreFixture& fixture) {
  fixture.writeLines(".\\protocol\\skap\\config\\config.def",
                     {"\"IP\",\"ip\",1", "\"Port\",\"port\",2"});
  // A definition with nothing but a remark still lets an lq scale without extra fields load; a tag
  // with no definition file does not, as scale 6 in the first test shows.
  fixture.writeLines(".\\protocol\\lq\\config\\config.def", {"# none"});
}

TEST(ConfigurationManagerTest, LoadsScalesAndSubDrivers) {
  StoreFixture fixture;
  writeDefinitions(fixture);
  // Three of the six records survive: 3, 4 and 7. The second 3 repeats a number, 5 has eight
  // fields instead of nine, and 6 names a sub-driver without a definition.
  fixture.writeLines(
      ".\\config.cfg",
      {"# number, departments, type, presets, map, master, slave, tag, name, ...",
       "3,\"3;7;12\",\"T1\",84,\"B\",0,0,\"SKAP\",\"Deli\",\"10.0.0.5\",\"4001\"",
       "4,\"\",\"T1\",84,\"\",3,1,\"skap\",\"Deli 2\",\"10.0.0.6\",\"4001\"",
       "3,\"1\",\"X\",0,\"A\",0,0,\"lq\",\"again\"", "5,\"1\",\"X\",0,\"A\",0,0,\"lq\"",
       "6,\"1\",\"X\",0,\"A\",0,0,\"none\",\"no definition\"",
       "7,\"2\",\"X\",0,\"A\",0,0,\"lq\",\"Bakery\""});
  // Two of the four survive. "short" has six fields, and "again" repeats the tag that "SKAP"
  // became in lower case. The eighth field of "Serial" does no harm.
  fixture.writeLines(".\\subdrivs.cfg",
                     {"\"Ethernet\",\"SKAP\",\".\\\\skap\\\\\",\"skapeth.exe\",1,50,120",
                      "\"short\",\"x\",\"\",\"p\",1,2", "\"again\",\"skap\",\"\",\"p\",1,2,3",
                      "\"Serial\",\"lq\",\"\",\"lq30com.exe\",0,1,5,\"extra\""});
  ConfigurationManager manager;
  ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);

  ASSERT_EQ(manager.scales().size(), 3u);
  const Scale* deli = manager.scale(3);
  ASSERT_NE(deli, nullptr);
  EXPECT_EQ(deli->departments, (std::vector<std::int32_t>{3, 7, 12}));
  EXPECT_EQ(deli->presetMap, 'B');
  EXPECT_EQ(deli->subDriverTag, "skap");
  // The tag was written as "SKAP", so this also shows that the definition is found through the
  // lowered tag.
  EXPECT_EQ(*deli->subDriverValue("port"), "4001");
  EXPECT_EQ(manager.scale(4)->departments, std::vector<std::int32_t>{0});
  EXPECT_EQ(manager.scale(4)->presetMap, '\0');
  EXPECT_EQ(manager.scale(6), nullptr);
  // Department 7 belongs to scale 3 alone, and a department nobody has gives an empty list, not an
  // error.
  EXPECT_EQ(manager.scalesOfDepartment(7).size(), 1u);
  EXPECT_EQ(manager.scalesOfDepartment(99).size(), 0u);

  ASSERT_EQ(manager.subDrivers().size(), 2u);
  SubDriver* skap = manager.subDriver("skap");
  ASSERT_NE(skap, nullptr);
  EXPECT_EQ(skap->workFolder, ".\\skap\\");
  EXPECT_EQ(skap->maximumRecords, 50);
  // The file gives 120 seconds; the executor reports the limit in milliseconds.
  EXPECT_EQ(skap->executor->maximumExecutionTime(), 120000);
  // The lookup does not lower its argument, so callers must pass the tag in lower case.
  EXPECT_EQ(manager.subDriver("SKAP"), nullptr);

  std::vector<std::string> log = fixture.log.untimedLines();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "DBG: CONFIGURATION MANAGER - scale number already in use"),
            1);
  // One line for the eight-field record and one for the missing definition.
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "DBG: CONFIGURATION MANAGER - unable to parse scale configuration file"),
            2);
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "DBG: CONFIGURATION MANAGER - subdriver tag already in use"),
            1);
}

TEST(ConfigurationManagerTest, MissingFilesFailTheLoad) {
  StoreFixture fixture;
  // A scale file without records loads successfully, so the first failure below comes from the
  // absent sub-driver file and the second from the absent scale file.
  fixture.writeLines(".\\config.cfg", {});
  ConfigurationManager manager;
  EXPECT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 1);
  ConfigurationManager other;
  EXPECT_EQ(other.load(".\\none.cfg", ".\\config.cfg"), 1);
}

// Scale 4 is a slave of 3; scale 6 names a master that does not exist.
void writeStore(StoreFixture& fixture, std::initializer_list<std::string> rules) {
  writeDefinitions(fixture);
  // Scale 3 has two departments and the others one; scales 5 and 6 have an empty port. The tests
  // below depend on these differences.
  fixture.writeLines(".\\config.cfg",
                     {"3,\"10;20\",\"T1\",84,\"A\",0,0,\"skap\",\"a\",\"10.0.0.5\",\"4001\"",
                      "4,\"30\",\"T1\",84,\"A\",3,1,\"skap\",\"b\",\"10.0.0.6\",\"4001\"",
                      "5,\"40\",\"T2\",12,\"A\",0,0,\"skap\",\"c\",\"10.0.0.1\",\"\"",
                      "6,\"50\",\"T2\",12,\"A\",9,0,\"skap\",\"d\",\"10.0.0.1\",\"\""});
  fixture.writeLines(".\\subdrivs.cfg", {"\"Ethernet\",\"skap\",\"\",\"skapeth\",1,50,120"});
  fixture.writeLines(".\\protocol\\skap\\config\\confgen.def", rules);
}

TEST(ConfigurationGenerationTest, OneSortedLinePerMaster) {
  StoreFixture fixture;
  writeStore(fixture, {"1,s,SCALE,2,2,;,,,S=,,,,", "2,d,AFD2,2,2,;,,,D=,,,,",
                       "3,i,IP,2,2,;,,,,,,y,", "4,p,port,2,2,;,,,P=,none,,,"});
  ConfigurationManager manager;
  ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
  // Three scales give two lines, because 4 and 3 both produce the line of scale 3 and the repeat
  // is removed. Sorting puts S=3 first although 5 was asked for first.
  ASSERT_TRUE(manager.writeConfiguration(".\\c.txt", {5, 4, 3}));
  // Scale 4 gives its master's line (3); scale 5 has one department and no port.
  EXPECT_EQ(fixture.store.read("c.txt"), "S=3;D=20;P=4001;\r\nS=5;D=-1;P=none;\r\n");
}

TEST(ConfigurationGenerationTest, EveryScaleKey) {
  StoreFixture fixture;
  // The keys are written in mixed case on purpose of the check: "NofPreset", "MASTER" and "slave"
  // must all be recognised.
  writeStore(fixture, {"1,n,NofPreset,2,2,;,,,N=,,,,", "2,m,MASTER,2,2,;,,,M=,,,,",
                       "3,s,slave,2,2,;,,,V=,,,,", "4,d,SUBDRIVER,2,2,;,,,T=,,,,",
                       "5,p,PRESETMAP,2,2,;,,,K=,,,,", "6,t,TYPE,2,2,;,,,Y=,,,,"});
  ConfigurationManager manager;
  ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
  // A slave's line is its master's: scale 4 (slave 1 of 3) gives scale 3's.
  ASSERT_TRUE(manager.writeConfiguration(".\\c.txt", {4}));
  // V=0 and M=0 are the values of scale 3; those of scale 4 itself would give V=1 and M=3.
  EXPECT_EQ(fixture.store.read("c.txt"), "N=84;M=0;V=0;T=skap;K=A;Y=T1;\r\n");
}

// What the generation needs besides the scales: its definition and a file
// to write. A definition without lines gives empty lines, which are dropped.
TEST(ConfigurationGenerationTest, MissingOrEmptyDefinitionAndUnwritableFile) {
  {
    StoreFixture fixture;
    writeStore(fixture, {});
    // writeStore has just created this definition, so it has to be removed to get the missing
    // case.
    std::filesystem::remove(fixture.store.file("protocol/skap/config/confgen.def"));
    ConfigurationManager manager;
    ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
    EXPECT_FALSE(manager.writeConfiguration(".\\c.txt", {3}));
    EXPECT_EQ(fixture.store.read("c.txt"), "");
    EXPECT_EQ(fixture.log.untimedLines().back(),
              "DBG: CONFIGURATION MANAGER - unable to open configuration generation protocol file");
  }
  {
    StoreFixture fixture;
    writeStore(fixture, {});
    ConfigurationManager manager;
    ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
    // Unlike a missing definition, one without lines counts as success, even though the file ends
    // up empty as well.
    EXPECT_TRUE(manager.writeConfiguration(".\\c.txt", {3, 5}));
    EXPECT_EQ(fixture.store.read("c.txt"), "");
    EXPECT_EQ(fixture.log.untimedLines().back(),
              "DBG: CONFIGURATION PROTOCOL - no data lines available");
  }
  {
    StoreFixture fixture;
    writeStore(fixture, {"1,s,SCALE,2,2,;,,,S=,,,,"});
    // A directory under the target's name keeps the file from being opened for writing.
    std::filesystem::create_directory(fixture.store.file("c.txt"));
    ConfigurationManager manager;
    ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
    EXPECT_FALSE(manager.writeConfiguration(".\\c.txt", {3}));
  }
}

// In the first case scale 3 alone would succeed, but the missing scale 8 must keep its line out of
// the file too. Scale 6 fails on its master 9. An unknown key and an empty port without a fallback
// both report US3, and the unknown key adds a debug line.
TEST(ConfigurationGenerationTest, FailuresLeaveTheFileEmpty) {
  struct Case {
    std::vector<std::int32_t> scales;
    std::initializer_list<std::string> rules;
    std::vector<std::string> log;
  } cases[] = {
      {{3, 8},
       {"1,s,SCALE,2,2,,,,,,,,"},
       {"DBG: CONFIGURATION MANAGER - unable to generate configuration for non-existing scale"}},
      {{6},
       {"1,s,SCALE,2,2,,,,,,,,"},
       {"DBG: CONFIGURATION MANAGER - unable to generate configuration file for non-existing "
        "master scale"}},
      {{3},
       {"1,x,SPEED,2,2,,,,,,,,"},
       {"US3", "DBG: CONFIGURATION RULE - field not present in scale {speed}"}},
      {{5}, {"1,p,PORT,2,2,,,,,,,,"}, {"US3"}},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case keeps the logs apart. The whole log is compared below, so loading
    // the store must not write a line either.
    StoreFixture fixture;
    writeStore(fixture, c.rules);
    ConfigurationManager manager;
    ASSERT_EQ(manager.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
    EXPECT_FALSE(manager.writeConfiguration(".\\c.txt", c.scales));
    EXPECT_EQ(fixture.store.read("c.txt"), "");
    EXPECT_EQ(fixture.log.untimedLines(), c.log);
  }
}

}  // namespace
}  // namespace engine
