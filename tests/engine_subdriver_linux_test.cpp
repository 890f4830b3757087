// Whole engine runs with fake sub-drivers and plug-ins that need what only
// Linux gives a test: the shell, /proc, signals sent from a plug-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "tests/support/full_store.h"
#include "tests/support/program_runner.h"

namespace {

using testing_support::FullStore;
using testing_support::kApples;
using testing_support::kKiwi;
using testing_support::kPears;
using testing_support::runProgram;
using Lines = std::vector<std::string>;

TEST(EngineSubDriverTest, SubDriversDoNotInheritTheEnginesFiles) {
  FullStore store;
  store.useShellSubDrivers();
  store.write("behaviour", "ls -l /proc/$$/fd > fds.txt 2>&1\n");
  store.writeInput({kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  std::string descriptors = store.read("fds.txt");
  EXPECT_NE(descriptors.find("fds.txt"), std::string::npos) << descriptors;  // the listing works
  EXPECT_EQ(descriptors.find("progress.txt"), std::string::npos) << descriptors;
}

// The engine restarts itself with an allocator setting in the environment;
// sub-drivers must get the environment the engine was given, whatever it
// was (the very setting of the restart included), and the engine keeps its
// name, as the sub-driver sees it in its parent.
TEST(EngineSubDriverTest, SubDriversGetTheEnginesEnvironment) {
  for (const char* given :
       {static_cast<const char*>(nullptr), "glibc.malloc.check=0", "glibc.malloc.hugetlb=1"}) {
    FullStore store;
    store.useShellSubDrivers();
    store.write("behaviour",
                "env | grep -e GLIBC_TUNABLES -e KELVRA > env.txt; cat /proc/$PPID/comm > "
                "parent.txt; true\n");
    store.writeInput({kPears});
    if (given != nullptr) setenv("GLIBC_TUNABLES", given, 1);
    int code = runProgram("kelvra", store.path(), {});
    unsetenv("GLIBC_TUNABLES");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(store.read("env.txt"),
              given != nullptr ? "GLIBC_TUNABLES=" + std::string(given) + "\n" : "");
    EXPECT_EQ(store.read("parent.txt"), "kelvra\n");
  }
}

// A break that comes while a plug-in runs stops everything after it: the
// later sub-drivers, their plug-ins and the caller's post plug-in.
TEST(EngineSubDriverTest, BreakDuringAPlugInStopsWhatFollows) {
  struct Case {
    const char* breaking;  // the plug-in that sends the break
    Lines plugIns;         // the plug-ins that ran
    Lines subDrivers;      // the sub-drivers that started
  } cases[] = {
      {"bo-pre", {"bo-pre"}, {}},
      {"lq-pre", {"bo-pre", "lq-pre"}, {}},
      {"lq-post", {"bo-pre", "lq-pre", "lq-post"}, {"lq"}},
  };
  for (const Case& c : cases) {
    FullStore store;
    store.writeScript("plug.sh", std::string("echo \"$1\" >> plugins.txt\n") + "[ \"$1\" = " +
                                     c.breaking + " ] && kill -INT $PPID\n" + "sleep 1\nexit 0");
    store.lines("plugins.cfg", {"\"bo\",\"pre\",\".\\\\plug.sh\",\" bo-pre\",10",
                                "\"lq\",\"pre\",\".\\\\plug.sh\",\" lq-pre\",10",
                                "\"lq\",\"post\",\".\\\\plug.sh\",\" lq-post\",10",
                                "\"skap\",\"pre\",\".\\\\plug.sh\",\" skap-pre\",10",
                                "\"bo\",\"post\",\".\\\\plug.sh\",\" bo-post\",10"});
    store.writeInput({kApples, kPears});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << c.breaking;
    EXPECT_EQ(store.lfLines("plugins.txt"), c.plugIns) << c.breaking;
    Lines started;
    for (const std::string& call : store.lfLines("calls.txt")) started.push_back(call.substr(2, 2));
    EXPECT_EQ(started, c.subDrivers) << c.breaking;
    EXPECT_EQ(store.crLfLines("log.txt").back(), "US7") << c.breaking;
  }
}

// A plug-in stopped for its time left its files half rewritten: reported
// as a plug-in that failed, and the batch goes on as it does then.
TEST(EngineSubDriverTest, APlugInStoppedForItsTimeFails) {
  FullStore store;
  store.writeScript("slow.sh", "sleep 30");
  store.lines("plugins.cfg", {"\"lq\",\"pre\",\".\\\\slow.sh\",\"\",0"});
  store.writeInput({kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"),
            (Lines{std::string("US4,lq,-i .\\lq\\i_lq_0.txt -c .\\lq\\c_lq_0.txt ") +
                       "-o .\\lq\\o_lq_0.txt -l .\\lq\\l_lq_0.txt",
                   "SOK,lq,0"}));
}

TEST(EngineSubDriverTest, BreakDuringASubDriverRun) {
  FullStore store;
  store.useShellSubDrivers();
  // The first sub-driver (lq) waits until it gets the break forwarded.
  store.write("behaviour",
              "trap 'touch broken; kill $!; exit 1' INT\ntouch started\n"
              "sleep 30 </dev/null >/dev/null 2>&1 & wait\n");
  // Left-over records are reported in input order, whichever set they sat in.
  store.writeInput({kKiwi, kApples, kPears, kKiwi});
  platform::ChildProcess engine;
  ASSERT_TRUE(testing_support::startProgram(engine, "kelvra", store.path(), {}));
  for (int i = 0; i < 1000 && !store.exists("started"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(store.exists("started"));
  ASSERT_TRUE(engine.sendBreakToGroup());
  ASSERT_TRUE(engine.waitFor(60000));
  EXPECT_EQ(engine.exitCode(), 4);
  for (int i = 0; i < 500 && !store.exists("broken"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(store.exists("broken")) << "the break reaches the sub-driver";
  EXPECT_EQ(store.crLfLines("log.txt"), (Lines{"US2,4,none", "US2,1,skap", "US2,4,none", "US7"}));
  EXPECT_FALSE(store.exists("output.txt"));
}

}  // namespace
