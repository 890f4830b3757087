// Sub-drivers killed (SIGKILL) in the middle of a batch, on the demo store
// with its simulated scales: the engine reports the unfinished batch, reads
// what the killed driver left and goes on with the next sub-driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/demo_store.h"
#include "tests/support/stress_rounds.h"

namespace {

using testing_support::DemoStore;
using Lines = std::vector<std::string>;

// Puts a stand-in before the sub-driver of `tag`: it starts the real program
// (same folder, same name) as its child and kills it after the seconds in the
// file "kill-after" beside it. "killed" is written there only when the
// program really died of that kill: a kill that lands on a program that has
// already ended (not yet reaped) must not count. The stand-in then dies of
// the same signal, so the engine sees what it would see without it.
void killSubDriverAfter(DemoStore& demo, const std::string& tag, const std::string& program,
                        const std::string& seconds) {
  std::string folder = "subdrivers/" + tag + "/";
  demo.store().write(folder + "kill-after", seconds);
  demo.store().write(folder + "killer",
                     "#!/bin/sh\n"
                     "here=$(dirname \"$0\")\n"
                     "\"$here/" +
                         program +
                         "\" \"$@\" &\n"
                         "driver=$!\n"
                         "( sleep \"$(cat \"$here/kill-after\")\"; grep -qa " +
                         program +
                         " /proc/$driver/cmdline && kill -9 $driver ) &\n"
                         "wait $driver\n"
                         "status=$?\n"
                         "if [ $status -eq 137 ]; then echo killed > \"$here/killed\"; "
                         "kill -9 $$; fi\n"
                         "exit $status\n");
  std::filesystem::permissions(demo.store().file(folder + "killer"),
                               std::filesystem::perms::owner_all);
  std::string drivers = demo.read("subdrivs.cfg");
  std::string quoted = "\"" + program + "\"";
  drivers.replace(drivers.find(quoted), quoted.size(), "\"killer\"");
  demo.store().write("subdrivs.cfg", drivers);
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(SubDriverKillTest, AKilledBatchIsReportedAndTheRunGoesOn) {
  // Scale 12 never answers, so the network batch lasts for its retries:
  // the kill comes while the driver waits, with lines of scale 12 unsent.
  DemoStore demo({"--scale", "11", "--scale", "12", "--scale", "13", "--behave", "12:silent"});
  ASSERT_TRUE(demo.ready());
  killSubDriverAfter(demo, "net", "skapeth", "1.5");
  EXPECT_EQ(demo.runEngine(), 5) << demo.read("log.txt");
  EXPECT_EQ(demo.read("subdrivers/net/killed"), "killed\n");
  Lines log = demo.crLfLines("log.txt");
  // Whatever the driver logged before it died comes first; the missing end
  // of its log is the last line of the batch.
  auto unfinished = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return startsWith(line, "SOTH,net,0,./subdrivers/net/l_net_0.txt,");
  });
  ASSERT_NE(unfinished, log.end()) << demo.read("log.txt");
  EXPECT_EQ(Lines(unfinished + 1, log.end()), (Lines{"SOK,lq30,0", "SOK,skapc,0"}));
  EXPECT_FALSE(demo.read("lq30-received.txt").empty());
  EXPECT_FALSE(demo.read("skapc-received.txt").empty());
}

// The back-office file of the demo store with `count` more PLUs for each
// department, so that every sub-driver's batch takes a while.
std::string longerInput(const std::string& input, int count) {
  std::string more;
  for (int department = 1; department <= 3; ++department) {
    for (int plu = 0; plu < count; ++plu) {
      more += "01N" + std::to_string(department * 1000 + 200 + plu) + ";ITEM " +
              std::to_string(plu) + ";100;" + std::to_string(department) + ";\r\n";
    }
  }
  return more + input;
}

TEST(SubDriverKillTest, KillsAtRandomMomentsLeaveFilesTheEngineReads) {
  // For each sub-driver, kills at moments drawn from a fixed seed, from its
  // start to past its usual end (a batch of about 1400 lines takes a few
  // tenths of a second here). Whether or not the kill came in time, the
  // engine reads the driver's output and log to the end: every status line
  // is one the log definitions give (or says that the killed driver left no
  // file), a killed batch ends in SOTH, and every line of the output file
  // is whole.
  struct Driver {
    std::string tag, program;
  };
  const Driver drivers[] = {{"net", "skapeth"}, {"lq30", "lq30com"}, {"skapc", "skapcom"}};
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> milliseconds(0, 250);
  int killed = 0;
  for (const Driver& driver : drivers) {
    for (int round = 0; round < testing_support::stressRounds(3, 1); ++round) {
      DemoStore demo;
      ASSERT_TRUE(demo.ready());
      demo.store().write("input.txt", longerInput(demo.read("input.txt"), 700));
      int delay = milliseconds(random);
      std::string seconds =
          std::to_string(delay / 1000) + "." + std::to_string(delay % 1000 + 1000).substr(1);
      killSubDriverAfter(demo, driver.tag, driver.program, seconds);
      std::string what = driver.program + " killed after " + seconds + " s";
      int exitCode = demo.runEngine();
      bool wasKilled = demo.store().exists("subdrivers/" + driver.tag + "/killed");
      killed += wasKilled ? 1 : 0;
      // A driver killed before it made its files: the engine cannot read
      // the answers (UD13) or the log (UD15), and says so.
      std::string work = "./subdrivers/" + driver.tag + "/";
      Lines log = demo.crLfLines("log.txt");
      for (const std::string& line : log) {
        EXPECT_TRUE(startsWith(line, "SOK,") || startsWith(line, "SNOS,") ||
                    startsWith(line, "SMEM,") || startsWith(line, "SOTH,") ||
                    (wasKilled && (line == "UD13," + work + "o_" + driver.tag + "_0.txt" ||
                                   line == "UD15," + work + "l_" + driver.tag + "_0.txt")))
            << what << ": " << line;
      }
      EXPECT_TRUE(exitCode == 0 || exitCode == 5 || (wasKilled && exitCode == 4))
          << what << ": " << exitCode;
      std::string unfinished = "SOTH," + driver.tag + ",0," + work + "l_" + driver.tag + "_0.txt,";
      bool reported = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
        return startsWith(line, unfinished);
      });
      EXPECT_TRUE(reported || !wasKilled) << what << "\n" << demo.read("log.txt");
      std::string output = demo.read("output.txt");
      EXPECT_TRUE(output.empty() || output.ends_with("\r\n")) << what;
    }
  }
  EXPECT_GT(killed, 0) << "no kill came before its driver ended";
}

}  // namespace
