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
using testing_support::kApples;
using testing_support::kFigs;
using testing_support::kKiwi;
using testing_support::kPears;
using testing_support::RunLogCapture;
using testing_support::runProgram;
using Lines = std::vector<std::string>;

TEST(EngineSubDriverTest, AWholeRunInSubDriverOrder) {
  FullStore store;
  store.writeInput({kApples, kPears, kFigs});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);

  EXPECT_EQ(
      store.lfLines("calls.txt"),
      (Lines{"./lq/fake -i ./lq/i_lq_0.txt -o ./lq/o_lq_0.txt -c ./lq/c_lq_0.txt -l "
             "./lq/l_lq_0.txt",
             "./skap/fake -i ./skap/i_skap_0.txt -o ./skap/o_skap_0.txt -c ./skap/c_skap_0.txt "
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

// A back office's text after the last CR LF is no line the engine reads:
// such an input is not read to its end, so nothing of it is sent and the
// run fails, rather than lose those commands while it says success.
TEST(EngineSubDriverTest, AnInputNotEndedByCrLfSendsNothingAndFails) {
  for (const std::string& input :
       {std::string(kApples) + "\n" + kPears + "\n", std::string(kApples) + "\r\n" + kPears}) {
    FullStore store;
    store.write("input.txt", input);
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
    EXPECT_EQ(store.crLfLines("log.txt"), Lines{"UM13,.\\input.txt"});
    EXPECT_FALSE(store.exists("calls.txt")) << "nothing is sent";
    EXPECT_EQ(store.read("plupresets.dat"), "") << "nor taken into the database";
  }
}

TEST(EngineSubDriverTest, MacrosReadTheSettingsFile) {
  FullStore store;
  store.lines("vexo.ini", {"; shop settings", "[Store]", "name = \"Corner = Shop\" ", "[OTHER]",
                           "NAME=second"});
  store.lines("protocol/lq/plu.def",
              {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
               "3,shop,SHOP,2,2,\\r\\n,,,,,,,g(Name)"});
  store.writeInput({kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("lq/i_lq_0.txt"), "P8;Corner = Shop\r\n");
}

TEST(EngineSubDriverTest, BatchesAndRepeatedLines) {
  FullStore store;
  store.setSubDrivers("50", "2");
  store.writeInput({kApples, kApples, kFigs, "01N10;A;1;1", "01N11;B;1;3", "01N12;C;1;1", kApples});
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
  store.writeInput({kApples});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_FALSE(store.exists("skap/o_skap_7.txt"));
  EXPECT_TRUE(store.exists("skap/notes.txt"));
}

TEST(EngineSubDriverTest, RecordsOfAnUnconfiguredSubDriverGetUS2) {
  FullStore store;
  store.writeInput({kKiwi, kPears});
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
    store.write("fake.behaviour", std::string("log ") + c.logLine + "\n");
    store.writeInput({kPears});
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
      store.write("fake.behaviour", "answers answers.txt\n");
      store.writeInput({kApples});
      runProgram("kelvra", store.path(), {"-D"});
      ends.emplace_back(store.read("output.txt"),
                        RunLogCapture::untimed(store.crLfLines("log.txt")));
      EXPECT_EQ(store.crLfLines("output.txt").size(), c.outputLines) << c.what;
    }
    EXPECT_EQ(ends[0].first, ends[1].first) << c.what;
    EXPECT_EQ(ends[0].second, ends[1].second) << c.what;
  }
}

// A sub-driver that overran its time was stopped: whatever its log says,
// its batch is not done, and the run fails. The others run as usual.
TEST(EngineSubDriverTest, ASubDriverStoppedForItsTimeFailsItsBatch) {
  FullStore store;
  store.installFake("lq/slow");
  store.write("slow.behaviour", "hang 60\n");
  store.lines("subdrivs.cfg", {"\"Serial\",\"LQ\",\".\\\\lq\\\\\",\"slow\",1,50,1",
                               "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"fake\",1,50,20"});
  store.writeInput({kApples, kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 5);
  EXPECT_EQ(store.crLfLines("log.txt"),
            (Lines{"SOK,lq,0", "SOTH,lq,0,.\\lq\\l_lq_0.txt,2", "SOK,skap,0"}));
}

TEST(EngineSubDriverTest, MissingSubDriverProgram) {
  FullStore store;
  for (const auto& entry : std::filesystem::directory_iterator(store.file("lq"))) {
    if (entry.path().stem() == "fake") std::filesystem::remove(entry.path());
  }
  store.writeInput({kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 4);
  Lines log = store.crLfLines("log.txt");
  EXPECT_NE(std::find(log.begin(), log.end(), "US1,.\\lq\\fake"), log.end());
  // Without the program there is no output file either: the answers cannot
  // be read, which ends direction 0 before the log would be.
  EXPECT_NE(std::find(log.begin(), log.end(), "UD13,.\\lq\\o_lq_0.txt"), log.end())
      << store.read("log.txt");
}

TEST(EngineSubDriverTest, PlugInsPerCallerModeAndTag) {
  FullStore store;
  store.installFake("plug");
  store.write("plug.behaviour", "plug-in\nrecord plugins.txt\n");
  store.lines("plugins.cfg", {"\"bo\",\"pre\",\".\\\\plug\",\" bo-pre\",10",
                              "\"BO\",\"post\",\".\\\\plug\",\" bo-post\",10",
                              "\"gui\",\"pre\",\".\\\\plug\",\" gui-pre\",10",
                              "\"lq\",\"PRE\",\".\\\\plug\",\" lq-pre\",10",
                              "\"skap\",\"post\",\".\\\\plug\",\" skap-post\",10"});
  store.writeInput({kApples, kPears});
  ASSERT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.lfLines("plugins.txt"),
            (Lines{"./plug bo-pre ./input.txt",
                   "./plug lq-pre -i ./lq/i_lq_0.txt -c ./lq/c_lq_0.txt -o ./lq/o_lq_0.txt -l "
                   "./lq/l_lq_0.txt",
                   "./plug skap-post -i ./skap/i_skap_0.txt -c ./skap/c_skap_0.txt -o "
                   "./skap/o_skap_0.txt "
                   "-l ./skap/l_skap_0.txt",
                   "./plug bo-post ./output.txt"}));
}

TEST(EngineSubDriverTest, PreSubDriverPlugInThatEmptiesTheInput) {
  FullStore store;
  store.installFake("empty");
  store.write("empty.behaviour", "plug-in\nempty-second\n");
  store.lines("plugins.cfg", {"\"lq\",\"PRE\",\".\\\\empty\",\"\",10"});
  store.writeInput({kPears});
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
  store.writeInput({kApples});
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
  store.writeInput({kPears});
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
  store.installFake("remove");
  store.write("remove.behaviour", "plug-in\nremove-second\n");
  store.lines("plugins.cfg", {"\"lq\",\"PRE\",\".\\\\remove\",\"\",10"});
  store.writeInput({kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4);
  EXPECT_FALSE(store.exists("calls.txt")) << "the sub-driver must not start";
  EXPECT_EQ(store.crLfLines("log.txt"), Lines{"UD13,.\\lq\\o_lq_0.txt"});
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
      {"no log written", [](FullStore& s) { s.write("fake.behaviour", "no-log\n"); },
       "UD15,.\\lq\\l_lq_0.txt"},
  };
  for (const Case& c : cases) {
    FullStore store;
    c.breakIt(store);
    store.writeInput({kPears});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << c.what;
    EXPECT_EQ(store.crLfLines("log.txt"), Lines{c.status}) << c.what;
  }
}

// The sub-driver's configuration cannot be made: the batch still starts,
// with an empty configuration file (kelvra-check reports such a store).
TEST(EngineSubDriverTest, AMissingConfigurationDefinitionStillStartsTheBatch) {
  FullStore store;
  std::filesystem::remove(store.file("protocol/lq/config/confgen.def"));
  store.writeInput({kPears});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("lq/c_lq_0.txt"), "");
  EXPECT_EQ(store.lfLines("calls.txt").size(), 1u);
}

}  // namespace
