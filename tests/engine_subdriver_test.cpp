// Whole engine runs with fake sub-drivers and plug-ins: the road from the
// back office's input file through the sub-drivers and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/support/full_store.h"
#include "tests/support/program_runner.h"

namespace {

using testing_support::FullStore;
using testing_support::RunLogCapture;
using testing_support::runProgram;
using Lines = std::vector<std::string>;

const char* const kApples = "01N7;APPLES;250;1";  // scale 1: skap
const char* const kPears = "01N8;PEARS;100;2";    // scale 2: lq
const char* const kFigs = "01N9;FIGS;50;3";       // scale 3: skap
const char* const kKiwi = "01N5;KIWI;1;4";        // scale 4: sub-driver "none", not configured

void writeInput(FullStore& store, std::initializer_list<std::string> commands) {
  store.lines("input.txt", commands);
}

TEST(EngineSubDriverTest, AWholeRunInSubDriverOrder) {
  FullStore store;
  writeInput(store, {kApples, kPears, kFigs});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);

  EXPECT_EQ(
      store.lfLines("calls.txt"),
      (Lines{"./lq/fake.sh -i ./lq/i_lq_0.txt -o ./lq/o_lq_0.txt -c ./lq/c_lq_0.txt -l "
             "./lq/l_lq_0.txt",
             "./skap/fake.sh -i ./skap/i_skap_0.txt -o ./skap/o_skap_0.txt -c ./skap/c_skap_0.txt "
             "-l ./skap/l_skap_0.txt"}));
  EXPECT_EQ(store.read("lq/i_lq_0.txt"), "P008PEARS;100\r\n");
  EXPECT_EQ(store.read("skap/i_skap_0.txt"), "P007APPLES;250\r\nP009FIGS;50\r\n");
  EXPECT_EQ(store.read("skap/c_skap_0.txt"), "S=1;\r\nS=3;\r\n");
  EXPECT_EQ(store.crLfLines("output.txt"),
            (Lines{"A:P008PEARS;100", "A:P007APPLES;250", "A:P009FIGS;50"}));
  EXPECT_EQ(store.crLfLines("log.txt"), (Lines{"SOK,lq,0", "SOK,skap,0"}));
  // The PLU write commands went into the preset database.
  EXPECT_EQ(store.crLfLines("plupresets.dat"),
            (Lines{"\"1\",\"7\",\"APPLES\",\"\",\"\"", "\"2\",\"8\",\"PEARS\",\"\",\"\"",
                   "\"3\",\"9\",\"FIGS\",\"\",\"\""}));
}

TEST(EngineSubDriverTest, MacrosReadTheSettingsFile) {
  FullStore store;
  store.lines("vexo.ini", {"; shop settings", "[Store]", "name = \"Corner = Shop\" ", "[OTHER]",
                           "NAME=second"});
  store.lines("protocol/lq/plu.def",
              {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
               "3,shop,SHOP,2,2,\\r\\n,,,,,,,g(Name)"});
  writeInput(store, {kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("lq/i_lq_0.txt"), "P8;Corner = Shop\r\n");
}

TEST(EngineSubDriverTest, BatchesAndRepeatedLines) {
  FullStore store;
  store.setSubDrivers("50", "2");
  writeInput(store,
             {kApples, kApples, kFigs, "01N10;A;1;1", "01N11;B;1;3", "01N12;C;1;1", kApples});
  ASSERT_EQ(runProgram("kelvra", store.path(), {"-D"}), 0);
  EXPECT_EQ(store.read("skap/i_skap_0.txt"), "P007APPLES;250\r\nP009FIGS;50\r\n");
  EXPECT_EQ(store.read("skap/i_skap_1.txt"), "P010A;1\r\nP011B;1\r\n");
  EXPECT_EQ(store.read("skap/i_skap_2.txt"), "P012C;1\r\nP007APPLES;250\r\n");
  EXPECT_FALSE(store.exists("skap/i_skap_3.txt"));
  EXPECT_EQ(store.lfLines("calls.txt").size(), 3u);
  Lines log = store.crLfLines("log.txt");
  EXPECT_EQ(std::count(log.begin(), log.end(), "SOK,skap,2"), 1);
}

TEST(EngineSubDriverTest, OldWorkFilesOfTheTagAreRemoved) {
  FullStore store;
  store.write("skap/o_skap_7.txt", "old");
  store.write("skap/notes.txt", "kept");
  writeInput(store, {kApples});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_FALSE(store.exists("skap/o_skap_7.txt"));
  EXPECT_TRUE(store.exists("skap/notes.txt"));
}

TEST(EngineSubDriverTest, SubDriversDoNotInheritTheEnginesFiles) {
  FullStore store;
  store.write("behaviour", "ls -l /proc/$$/fd > fds.txt 2>&1\n");
  writeInput(store, {kPears});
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
    store.write("behaviour",
                "env | grep -e GLIBC_TUNABLES -e KELVRA > env.txt; cat /proc/$PPID/comm > "
                "parent.txt; true\n");
    writeInput(store, {kPears});
    if (given != nullptr) setenv("GLIBC_TUNABLES", given, 1);
    int code = runProgram("kelvra", store.path(), {});
    unsetenv("GLIBC_TUNABLES");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(store.read("env.txt"),
              given != nullptr ? "GLIBC_TUNABLES=" + std::string(given) + "\n" : "");
    EXPECT_EQ(store.read("parent.txt"), "kelvra\n");
  }
}

TEST(EngineSubDriverTest, RecordsOfAnUnconfiguredSubDriverGetUS2) {
  FullStore store;
  writeInput(store, {kKiwi, kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"), (Lines{"SOK,lq,0", "US2,4,none"}));
}

TEST(EngineSubDriverTest, LogLinesBecomeStatusLinesAndExitCodes) {
  struct Case {
    const char* logLine;
    Lines log;
    int exitCode;
  } cases[] = {
      {"M1;low memory", {"SMEM,lq,0"}, 5},
      {"99;ignored", {}, 0},
      {"XX;strange", {"SOTH,lq,0,.\\lq\\l_lq_0.txt,1"}, 5},
  };
  for (const Case& c : cases) {
    FullStore store;
    store.write("behaviour", std::string("LOGLINE='") + c.logLine + "'\n");
    writeInput(store, {kPears});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), c.exitCode) << c.logLine;
    EXPECT_EQ(store.crLfLines("log.txt"), c.log) << c.logLine;
  }
}

// A batch's answers are translated a block at a time (65,536), except where
// the sub-driver's header definition names a macro of the value store (a
// comment naming getv is enough): then all are held at once, as always. A
// batch of 70,000 answers ends the same either way, well or failing.
TEST(EngineSubDriverTest, ABatchOfManyAnswersEndsAsWhenAllWereHeld) {
  constexpr int kAnswers = 70000;
  struct Case {
    const char* what;
    int changedLine;  // 1-based; 0 for none
    const char* changedTo;
    std::function<void(FullStore&)> change;
    std::size_t outputLines;
  } cases[] = {
      {"every answer translates", 0, "", [](FullStore&) {}, kAnswers},
      {"an answer past the first block has no known header", 68000, "XX68000", [](FullStore&) {},
       0},
      {"an answer of a data type without its definition", 3, "NO3",
       [](FullStore& s) {
         s.lines("protocol/skap/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "[DATATYPE]", "OK=answer.def", "NO=none.def"});
       },
       0},
      {"an answer past the first block too long for its target", 67000,
       "OK67000 AND FAR TOO LONG FOR THE CALLER",
       [](FullStore& s) {
         s.lines("protocol/bo/answer.def", {"[ANSWER, w]", "1,line,LINE,2,2,\\r\\n,0,20,A:,,,,"});
       },
       66999},
  };
  for (const Case& c : cases) {
    std::string answers;
    for (int i = 1; i <= kAnswers; ++i) {
      answers +=
          (i == c.changedLine ? std::string(c.changedTo) : "OK" + std::to_string(i)) + "\r\n";
    }
    std::vector<std::pair<std::string, Lines>> ends;
    for (bool held : {false, true}) {
      FullStore store;
      c.change(store);
      if (held) {
        store.write("protocol/skap/header.def",
                    store.read("protocol/skap/header.def") + "# the values are kept with getv\r\n");
      }
      store.write("answers.txt", answers);
      store.write("behaviour",
                  "cp answers.txt \"$out\"; printf '00;done\\r\\n' > \"$log\"; exit 0\n");
      writeInput(store, {kApples});
      runProgram("kelvra", store.path(), {"-D"});
      ends.emplace_back(store.read("output.txt"),
                        RunLogCapture::untimed(store.crLfLines("log.txt")));
      EXPECT_EQ(store.crLfLines("output.txt").size(), c.outputLines) << c.what;
    }
    EXPECT_EQ(ends[0].first, ends[1].first) << c.what;
    EXPECT_EQ(ends[0].second, ends[1].second) << c.what;
  }
}

TEST(EngineSubDriverTest, MissingSubDriverProgram) {
  FullStore store;
  std::filesystem::remove(store.file("lq/fake.sh"));
  writeInput(store, {kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 4);
  Lines log = store.crLfLines("log.txt");
  EXPECT_NE(std::find(log.begin(), log.end(), "US1,.\\lq\\fake.sh"), log.end());
  // Without the program there is no output file either: the answers cannot
  // be read, which ends direction 0 before the log would be.
  EXPECT_NE(std::find(log.begin(), log.end(), "UD13,.\\lq\\o_lq_0.txt"), log.end())
      << store.read("log.txt");
}

TEST(EngineSubDriverTest, PlugInsPerCallerModeAndTag) {
  FullStore store;
  store.writeScript("plug.sh", "echo \"$0 $*\" >> plugins.txt");
  store.lines("plugins.cfg", {"\"bo\",\"pre\",\".\\\\plug.sh\",\" bo-pre\",10",
                              "\"BO\",\"post\",\".\\\\plug.sh\",\" bo-post\",10",
                              "\"gui\",\"pre\",\".\\\\plug.sh\",\" gui-pre\",10",
                              "\"lq\",\"PRE\",\".\\\\plug.sh\",\" lq-pre\",10",
                              "\"skap\",\"post\",\".\\\\plug.sh\",\" skap-post\",10"});
  writeInput(store, {kApples, kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.lfLines("plugins.txt"),
            (Lines{"./plug.sh bo-pre ./input.txt",
                   "./plug.sh lq-pre -i ./lq/i_lq_0.txt -c ./lq/c_lq_0.txt -o ./lq/o_lq_0.txt -l "
                   "./lq/l_lq_0.txt",
                   "./plug.sh skap-post -i ./skap/i_skap_0.txt -c ./skap/c_skap_0.txt -o "
                   "./skap/o_skap_0.txt "
                   "-l ./skap/l_skap_0.txt",
                   "./plug.sh bo-post ./output.txt"}));
}

TEST(EngineSubDriverTest, PreSubDriverPlugInThatEmptiesTheInput) {
  FullStore store;
  store.writeScript("empty.sh", ": > \"$2\"");
  store.lines("plugins.cfg", {"\"lq\",\"PRE\",\".\\\\empty.sh\",\"\",10"});
  writeInput(store, {kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_FALSE(store.exists("calls.txt")) << "the sub-driver must not start";
  EXPECT_EQ(store.read("lq/o_lq_0.txt"), "");
  EXPECT_EQ(store.read("lq/l_lq_0.txt"), "");
  EXPECT_EQ(store.crLfLines("log.txt"), Lines{"SOK,lq,0"});  // direction 0 still ran
}

TEST(EngineSubDriverTest, PlugInThatCannotStart) {
  FullStore store;
  store.lines("plugins.cfg", {"\"bo\",\"pre\",\".\\\\missing.sh\",\"\",10",
                              "\"skap\",\"POST\",\".\\\\missing.sh\",\"\",10"});
  writeInput(store, {kApples});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"),
            (Lines{"US1,.\\missing.sh", "US4,bo,.\\input.txt", "US1,.\\missing.sh",
                   std::string("US5,skap,-i .\\skap\\i_skap_0.txt -c .\\skap\\c_skap_0.txt ") +
                       "-o .\\skap\\o_skap_0.txt -l .\\skap\\l_skap_0.txt",
                   "SOK,skap,0"}));
}

// The other plug-ins that can fail: a sub-driver's pre plug-in (US4 with
// its tag) and the caller's post plug-in (US5 with the output file).
TEST(EngineSubDriverTest, SubDriverPrePlugInAndCallerPostPlugInThatCannotStart) {
  FullStore store;
  store.lines("plugins.cfg", {"\"lq\",\"pre\",\".\\\\missing.sh\",\"\",10",
                              "\"bo\",\"POST\",\".\\\\missing.sh\",\"\",10"});
  writeInput(store, {kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_EQ(store.crLfLines("log.txt"),
            (Lines{"US1,.\\missing.sh",
                   std::string("US4,lq,-i .\\lq\\i_lq_0.txt -c .\\lq\\c_lq_0.txt ") +
                       "-o .\\lq\\o_lq_0.txt -l .\\lq\\l_lq_0.txt",
                   "SOK,lq,0", "US1,.\\missing.sh", "US5,bo,.\\output.txt"}));
  EXPECT_EQ(store.crLfLines("output.txt"), Lines{"A:P008PEARS;100"}) << "the batch still ran";
}

// A pre plug-in that removes the sub-driver's input: the sub-driver does not
// start, and the answers it did not write are reported.
TEST(EngineSubDriverTest, PreSubDriverPlugInThatRemovesTheInput) {
  FullStore store;
  store.writeScript("remove.sh", "rm \"$2\"");
  store.lines("plugins.cfg", {"\"lq\",\"PRE\",\".\\\\remove.sh\",\"\",10"});
  writeInput(store, {kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_FALSE(store.exists("calls.txt")) << "the sub-driver must not start";
  EXPECT_EQ(store.crLfLines("log.txt"), Lines{"UD13,.\\lq\\o_lq_0.txt"});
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
    writeInput(store, {kApples, kPears});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << c.breaking;
    EXPECT_EQ(store.lfLines("plugins.txt"), c.plugIns) << c.breaking;
    Lines started;
    for (const std::string& call : store.lfLines("calls.txt")) started.push_back(call.substr(2, 2));
    EXPECT_EQ(started, c.subDrivers) << c.breaking;
    EXPECT_EQ(store.crLfLines("log.txt").back(), "US7") << c.breaking;
  }
}

// A sub-driver installed without what the way back needs: the back office
// learns of it from a status line that names the missing file.
TEST(EngineSubDriverTest, ABrokenSubDriverInstallationIsReported) {
  struct Case {
    const char* what;
    std::function<void(FullStore&)> breakIt;
    const char* status;
  } cases[] = {
      {"no header definition",
       [](FullStore& s) { std::filesystem::remove(s.file("protocol/lq/header.def")); },
       "UD4,lq\\header.def"},
      {"no log definition",
       [](FullStore& s) { std::filesystem::remove(s.file("protocol/lq/log.def")); },
       "UD14,lq\\log.def"},
      {"no log written", [](FullStore& s) { s.write("behaviour", ": > \"$out\"; exit 0\n"); },
       "UD15,.\\lq\\l_lq_0.txt"},
  };
  for (const Case& c : cases) {
    FullStore store;
    c.breakIt(store);
    writeInput(store, {kPears});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << c.what;
    EXPECT_EQ(store.crLfLines("log.txt"), Lines{c.status}) << c.what;
  }
}

// The sub-driver's configuration cannot be made: the batch still starts,
// with an empty configuration file (kelvra-check reports such a store).
TEST(EngineSubDriverTest, AMissingConfigurationDefinitionStillStartsTheBatch) {
  FullStore store;
  std::filesystem::remove(store.file("protocol/lq/config/confgen.def"));
  writeInput(store, {kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("lq/c_lq_0.txt"), "");
  EXPECT_EQ(store.lfLines("calls.txt").size(), 1u);
}

TEST(EngineSubDriverTest, BreakDuringASubDriverRun) {
  FullStore store;
  // The first sub-driver (lq) waits until it gets the break forwarded.
  store.write("behaviour",
              "trap 'touch broken; kill $!; exit 1' INT\ntouch started\n"
              "sleep 30 </dev/null >/dev/null 2>&1 & wait\n");
  // Left-over records are reported in input order, whichever set they sat in.
  writeInput(store, {kKiwi, kApples, kPears, kKiwi});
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
