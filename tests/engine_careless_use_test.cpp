// Whole engine runs on stores that a careless administrator or a hostile
// input left behind: the engine must lose no data, report every failure and
// never hang or run out of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/full_store.h"
#include "tests/support/held_engine.h"
#include "tests/support/program_runner.h"
#include "tests/support/stress_rounds.h"

namespace {

using testing_support::FullStore;
using testing_support::kApples;
using testing_support::kPears;
using testing_support::runProgram;
using testing_support::startProgram;
using Lines = std::vector<std::string>;

bool contains(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(EngineCarelessUseTest, DatabaseWhoseReadingStopsEarlyIsNotWrittenBack) {
  struct Case {
    const char* what;
    std::string database;
    const char* line;  // where the reading stopped
  } cases[] = {
      {"unclosed quote",
       "\"1\",\"5\",\"FIGS\",\"\",\"\"\r\n\"1\",\"6\",\"BAD,\"\",\"\"\r\n\"1\",\"9\",\"X\",\"\","
       "\"\"\r\n",
       "line={2}"},
      {"LF after a comment", "# note\n\"1\",\"9\",\"X\",\"\",\"\"\r\n", "line={1}"},
      {"LF line ends", "\"1\",\"5\",\"FIGS\",\"\",\"\"\n\"1\",\"9\",\"X\",\"\",\"\"\n", "line={1}"},
      {"last line without CR LF", "\"1\",\"5\",\"FIGS\",\"\",\"\"\r\n\"1\",\"9\",\"X\",\"\",\"\"",
       "line={2}"},
  };
  for (const Case& c : cases) {
    FullStore store;
    store.write("plupresets.dat", c.database);
    store.lines("input.txt", {kApples});
    EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 0) << c.what;
    EXPECT_EQ(store.read("plupresets.dat"), c.database) << c.what;
    EXPECT_EQ(store.crLfLines("output.txt"), Lines{"A:P007APPLES;250"}) << c.what;  // sent anyway
    Lines log = store.crLfLines("log.txt");
    EXPECT_TRUE(
        contains(log, "database left as it is -> {.\\plupresets.dat}, " + std::string(c.line)))
        << c.what;
  }
}

TEST(EngineCarelessUseTest, DatabaseThatCannotBeReadIsLeftAsItIs) {
  FullStore store;
  std::filesystem::remove(store.file("plupresets.dat"));
  store.write("plupresets.dat/keep.txt", "kept");  // a folder: opens, but cannot be read
  store.lines("input.txt", {kApples});
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 0);
  EXPECT_EQ(store.read("plupresets.dat/keep.txt"), "kept");
  EXPECT_TRUE(contains(store.crLfLines("log.txt"), "KLV - unable to load PLU preset database"));
  EXPECT_EQ(store.crLfLines("output.txt"), Lines{"A:P007APPLES;250"});
}

// Two engines share a store (the lock-check marker is there). Whichever
// writes the database last, the database is one engine's whole result.
TEST(EngineCarelessUseTest, TwoEnginesInOneStoreLeaveAWholeDatabase) {
  std::string initial;
  for (int plu = 1000; plu < 201000; ++plu) {
    initial += "\"3\",\"" + std::to_string(plu) + "\",\"ARTICLE\",\"\",\"\"\r\n";
  }
  for (int round = 0; round < testing_support::stressRounds(15, 3); ++round) {
    FullStore store;
    store.write("plupresets.dat", initial);
    store.lines("apples.txt", {kApples});
    store.lines("pears.txt", {kPears});
    platform::ChildProcess first;
    platform::ChildProcess second;
    ASSERT_TRUE(startProgram(first, "kelvra", store.path(),
                             {"-i", "apples.txt", "-o", "o1.txt", "-l", "l1.txt", "-p", "p1.txt"}));
    ASSERT_TRUE(startProgram(second, "kelvra", store.path(),
                             {"-i", "pears.txt", "-o", "o2.txt", "-l", "l2.txt", "-p", "p2.txt"}));
    ASSERT_TRUE(first.waitFor(60000));
    ASSERT_TRUE(second.waitFor(60000));
    std::string database = store.read("plupresets.dat");
    EXPECT_TRUE(database == initial + "\"1\",\"7\",\"APPLES\",\"\",\"\"\r\n" ||
                database == initial + "\"2\",\"8\",\"PEARS\",\"\",\"\"\r\n")
        << "round " << round << ": " << database.size() << " bytes";
  }
}

TEST(EngineCarelessUseTest, TheSameFileForTwoOptionsIsACommandLineError) {
  const std::vector<std::string> commandLines[] = {
      {"-i", "x.txt", "-p", "x.txt"},    {"-i", "x.txt", "-o", "x.txt"},
      {"-i", "x.txt", "-l", ".\\x.txt"}, {"-i", "sub\\..\\x.txt", "-o", "x.txt"},
      {"-i", "x.txt", "-o", "log.txt"},  // the log's default name
      {"-l", "y.txt", "-p", "./y.txt"},
  };
  for (const auto& arguments : commandLines) {
    FullStore store;
    store.lines("x.txt", {kApples});
    store.write("sub/keep", "");
    EXPECT_EQ(runProgram("kelvra", store.path(), arguments), 2) << arguments[3];
    EXPECT_EQ(store.crLfLines("x.txt"), Lines{kApples}) << arguments[3];
    EXPECT_FALSE(store.exists("log.txt")) << arguments[3];
    EXPECT_FALSE(store.exists("progress.txt")) << arguments[3];
  }
}

// A device named as the output or progress file (a copy of /dev/null here)
// is written as it is, never deleted and made a regular file.
TEST(EngineCarelessUseTest, OutputsThatAreNoRegularFilesAreWrittenAsTheyAre) {
  FullStore store;
  store.lines("input.txt", {kApples});
  for (const char* device : {"out.dev", "progress.dev"}) {
    if (::mknod(store.file(device).c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "this machine lets no test make a device";
    }
  }
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-o", "out.dev", "-p", "progress.dev"}), 0);
  for (const char* device : {"out.dev", "progress.dev"}) {
    EXPECT_TRUE(std::filesystem::is_character_file(store.file(device))) << device;
  }
  EXPECT_EQ(store.crLfLines("log.txt"), Lines{"SOK,skap,0"});
}

// Another local user who can write in the store plants a link where the
// engine used to write its new database (a name made of the process id):
// the link is not followed, and the database keeps the mode its
// administrator gave it.
TEST(EngineCarelessUseTest, TheDatabaseKeepsItsModeAndNoPlantedLinkIsFollowed) {
  testing_support::HeldEngine engine(false);
  ASSERT_TRUE(engine.started());
  ASSERT_TRUE(engine.waitUntilInItsRun());
  const auto& store = engine.store();
  store.write("victim.txt", "keep");
  ASSERT_EQ(::chmod(store.file("plupresets.dat").c_str(), 0600), 0);
  std::string planted = "tmpdb_" + std::to_string(engine.process().pid()) + ".tmp";
  std::filesystem::create_symlink(store.file("victim.txt"), store.file(planted));
  EXPECT_EQ(engine.release("[STORE]\r\nNAME=Test store\r\n"), 0);
  EXPECT_EQ(store.read("victim.txt"), "keep");
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(store.file("plupresets.dat"))));
  struct stat info;
  ASSERT_EQ(::stat(store.file("plupresets.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The database is never written through a link; then it no longer matches
// what the scales were sent, and the run must not end as a success. The
// sends themselves are reported as they went.
TEST(EngineCarelessUseTest, ADatabaseThatCannotBeWrittenFailsTheRun) {
  FullStore store;
  store.write("shared/plupresets.dat", "");
  std::filesystem::remove(store.file("plupresets.dat"));
  std::filesystem::create_symlink(store.file("shared/plupresets.dat"),
                                  store.file("plupresets.dat"));
  store.lines("input.txt", {kApples});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"), (Lines{"UD16,.\\plupresets.dat", "SOK,skap,0"}));
  EXPECT_EQ(store.crLfLines("output.txt"), Lines{"A:P007APPLES;250"});
  EXPECT_EQ(store.read("shared/plupresets.dat"), "");
}

TEST(EngineCarelessUseTest, AnInputThatCannotBeReadFailsTheRun) {
  FullStore store;
  store.write("input.txt/keep", "");  // a folder opens, but cannot be read
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"), Lines{"UM13,.\\input.txt"});
}

// Sub-drivers and plug-ins start with standard input, output and error on
// /dev/null, so a caller reading the engine's output is not held open by them.
TEST(EngineCarelessUseTest, ChildrenDoNotInheritTheStandardFiles) {
  FullStore store;
  store.useShellSubDrivers();
  store.write("behaviour",
              "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
              "echo \"$streams\" > streams.txt\n");
  store.lines("input.txt", {kApples});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.lfLines("streams.txt"), (Lines{"/dev/null", "/dev/null", "/dev/null"}));
}

TEST(EngineCarelessUseTest, ANegativeMaximumTimeBreaksTheSubDriverAtOnce) {
  FullStore store;
  store.useShellSubDrivers();
  store.lines("subdrivs.cfg", {"\"Serial\",\"LQ\",\".\\\\lq\\\\\",\"fake.sh\",1,50,-1",
                               "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"fake.sh\",1,50,-5"});
  store.write("behaviour", "sleep 120\n");
  store.lines("input.txt", {kApples});
  auto start = std::chrono::steady_clock::now();
  runProgram("kelvra", store.path(), {"-D"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(contains(store.crLfLines("log.txt"),
                       "child process exceeded maximum execution time (automatic ctrl-break)"));
}

// A definition can make a value grow only so far: beyond the limit the macro
// fails as any macro does, instead of taking all memory.
TEST(EngineCarelessUseTest, ValuesCannotGrowWithoutBound) {
  const char* const macros[] = {"acl(0,2147483647)", "acr(x,1048577)",
                                "itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);"
                                "itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);"
                                "itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);"
                                "itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA);itr(A,AA)"};
  for (const char* macro : macros) {
    FullStore store;
    store.lines(
        "protocol/skap/plu.def",
        {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"",
         "3,text,PLUNAME,2,2,;,0,20,,,,,\"" + std::string(macro) + "\"",
         "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
    store.lines("input.txt", {kApples});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << macro;
    Lines log = store.crLfLines("log.txt");
    std::string name = std::string(macro).substr(0, std::string(macro).find('('));
    ASSERT_FALSE(log.empty()) << macro;
    EXPECT_EQ(log[0].rfind("UM9," + name + "(),WRITE,", 0), 0u) << macro << ": " << log[0];
  }
}

}  // namespace
