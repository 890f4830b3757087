#include "engine/base/executor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/break_signal.h"
#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;
using testing_support::TempFolder;

// Writes a shell script into `folder` and returns the command that runs it.
std::string script(const TempFolder& folder, const std::string& name, const std::string& body) {
  folder.write(name, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_all);
  return folder.file(name);
}

bool eventually(const std::function<bool()>& condition, int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class ExecutorTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::clearBreakRequest(); }
  RunLogCapture log_;
  TempFolder folder_;
};

TEST_F(ExecutorTest, RunsAChildAndReadsItsExitCode) {
  Executor executor;
  executor.setMaximumExecutionTime(10000);
  executor.setProgram(
      script(folder_, "args.sh", "echo \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit 7"));
  executor.appendArgument("-i");
  executor.appendArgument("\"a b\"");
  executor.appendArgument("x\\y");
  ASSERT_TRUE(executor.execute());
  EXPECT_EQ(executor.wait(), 7);
  EXPECT_EQ(executor.commandLine(), folder_.file("args.sh") + " -i \"a b\" x\\y");
  EXPECT_EQ(folder_.read("args.txt"), "-i a b x/y\n");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ExecutorTest, MissingProgramIsReportedAsUS1) {
  Executor executor;
  executor.setProgram(".\\no\\such\\program.exe -x");
  EXPECT_FALSE(executor.execute());
  EXPECT_EQ(log_.untimedLines(),
            (std::vector<std::string>{"US1,.\\no\\such\\program.exe -x",
                                      "DBG: EXECUTOR - error creating child process"}));
}

TEST_F(ExecutorTest, OverrunningChildGetsABreakInItsGroup) {
  Executor executor;
  executor.setMaximumExecutionTime(10000);
  executor.setProgram(script(folder_, "quick.sh", "exit 3"));
  ASSERT_TRUE(executor.execute());
  ASSERT_EQ(executor.wait(), 3);

  // The child and its own child both get the break; the exit code stays.
  executor.setMaximumExecutionTime(300);
  executor.setProgram(script(folder_, "slow.sh",
                             "trap 'touch \"$(dirname \"$0\")/broken\"; kill $!; exit 9' INT\n"
                             "sleep 20 </dev/null >/dev/null 2>&1 & wait"));
  ASSERT_TRUE(executor.execute());
  EXPECT_EQ(executor.wait(), 3);
  EXPECT_TRUE(eventually([&] { return folder_.exists("broken"); }));
  EXPECT_EQ(
      log_.untimedLines(),
      std::vector<std::string>{
          "DBG: EXECUTOR - child process exceeded maximum execution time (automatic ctrl-break)"});
}

TEST_F(ExecutorTest, ZeroTimeBreaksTheChildAtOnce) {
  Executor executor;
  executor.setMaximumExecutionTime(0);
  // A shell that gets the break while it starts its command may wait for
  // it: the grace after the break is not what is tried here.
  executor.setOverrunGrace(100);
  executor.setProgram(script(folder_, "slow.sh", "sleep 20"));
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(executor.execute());
  executor.wait();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_EQ(log_.untimedLines().size(), 1u);
}

// A child that overran gets a grace time to end after its break, so that
// what it writes while it stops (a sub-driver's log of the lines it did not
// do) is there when wait returns; one that outlives the grace runs on.
TEST_F(ExecutorTest, OverrunChildGetsAGraceTimeToEnd) {
  Executor executor;
  executor.setMaximumExecutionTime(200);
  executor.setProgram(script(folder_, "stopping.sh",
                             "trap 'sleep 0.5; echo stopped > \"$(dirname \"$0\")/log\"; exit 1' "
                             "INT\nsleep 20 </dev/null >/dev/null 2>&1 & wait"));
  ASSERT_TRUE(executor.execute());
  executor.wait();
  EXPECT_TRUE(executor.overran());
  EXPECT_EQ(folder_.read("log"), "stopped\n") << "wait returned before the child had stopped";

  executor.setMaximumExecutionTime(10000);
  executor.setProgram(script(folder_, "quick.sh", "exit 0"));
  ASSERT_TRUE(executor.execute());
  executor.wait();
  EXPECT_FALSE(executor.overran());
}

TEST_F(ExecutorTest, ChildThatIgnoresTheBreakKeepsRunning) {
  Executor executor;
  executor.setMaximumExecutionTime(200);
  executor.setOverrunGrace(100);
  executor.setProgram(
      script(folder_, "stubborn.sh", "trap '' INT\nsleep 1\ntouch \"$(dirname \"$0\")/finished\""));
  ASSERT_TRUE(executor.execute());
  executor.wait();
  EXPECT_TRUE(executor.overran());
  EXPECT_FALSE(folder_.exists("finished")) << "the engine goes on while the child runs";
  EXPECT_TRUE(eventually([&] { return folder_.exists("finished"); }));
}

TEST_F(ExecutorTest, UserBreakIsForwardedToTheChild) {
  Executor executor;
  executor.setMaximumExecutionTime(60000);
  executor.setProgram(script(folder_, "waiting.sh",
                             "trap 'touch \"$(dirname \"$0\")/broken\"; kill $!; exit 4' INT\n"
                             "touch \"$(dirname \"$0\")/started\"\n"
                             "sleep 30 </dev/null >/dev/null 2>&1 & wait"));
  ASSERT_TRUE(executor.execute());
  ASSERT_TRUE(eventually([&] { return folder_.exists("started"); }));
  platform::requestBreak();
  auto start = std::chrono::steady_clock::now();
  executor.wait();
  EXPECT_TRUE(eventually([&] { return folder_.exists("broken"); }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The worker hands an overrunning child to a reaper while the main thread
// may be forwarding a user's break to it: both at the same moment, many
// times (the thread sanitizer build sees any unguarded access).
TEST_F(ExecutorTest, UserBreakAtTheMomentOfTheTimeOut) {
  std::string stubborn = script(folder_, "stubborn.sh", "trap '' INT\nsleep 0.3");
  for (int round = 0; round < 20; ++round) {
    Executor executor;
    executor.setMaximumExecutionTime(20);
    executor.setOverrunGrace(0);  // the child is let go at once, as the break comes
    executor.setProgram(stubborn);
    ASSERT_TRUE(executor.execute());
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    while (std::chrono::steady_clock::now() < until) executor.sendBreak();
    EXPECT_EQ(executor.wait(), 0);  // overran: the previous exit code stays
  }
}

}  // namespace
}  // namespace engine
