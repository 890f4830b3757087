#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/temp_folder.h"

// The Linux forms: slashes for backslashes, programs without ".exe",
// process groups and signals as /proc shows them.

namespace platform {
namespace {

TEST(ProcessTest, SplitsCommandLinesAsTheOldPlatform) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    Args arguments;
  } cases[] = {
      {".\\skap1\\skapeth.exe -i .\\skap1\\i_skap1_0.txt",
       {"./skap1/skapeth.exe", "-i", "./skap1/i_skap1_0.txt"}},
      {"  a\t b  ", {"a", "b"}},
      {"prog \"two words\" x", {"prog", "two words", "x"}},
      {"prog \"\" x", {"prog", "", "x"}},
      {"pre\"fix mid\"post", {"prefix midpost"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.arguments) << c.line;
}

TEST(ProcessTest, ExeSuffixFallsBackToTheLinuxProgram) {
  testing_support::TempFolder folder;
  folder.write("real.exe", "");
  folder.write("tool", "");
  EXPECT_EQ(programFile(folder.file("real.exe")), folder.file("real.exe"));
  EXPECT_EQ(programFile(folder.file("tool.EXE")), folder.file("tool"));
  EXPECT_EQ(programFile(".\\bin\\x"), "./bin/x");
}

TEST(ProcessTest, StartsInItsOwnGroupAndReportsExitCodes) {
  ChildProcess child;
  // Field 5 of /proc/<pid>/stat is the process group.
  ASSERT_TRUE(child.start(
      {"/bin/sh", "-c", "[ \"$(cut -d' ' -f5 /proc/$$/stat)\" = \"$$\" ] && exit 5 || exit 6"}));
  ASSERT_TRUE(child.waitFor(10000));
  EXPECT_EQ(child.exitCode(), 5);
  EXPECT_EQ(child.endSignal(), 0);

  ChildProcess sleeper;
  ASSERT_TRUE(sleeper.start({"/bin/sleep", "30"}));
  EXPECT_FALSE(sleeper.waitFor(50));
  EXPECT_TRUE(sleeper.sendBreakToGroup());
  ASSERT_TRUE(sleeper.waitFor(10000));
  EXPECT_EQ(sleeper.exitCode(), 128 + 2);
  EXPECT_EQ(sleeper.endSignal(), 2);

  // An exit status of 130 is not a signal.
  ChildProcess exited;
  ASSERT_TRUE(exited.start({"/bin/sh", "-c", "exit 130"}));
  ASSERT_TRUE(exited.waitFor(10000));
  EXPECT_EQ(exited.exitCode(), 130);
  EXPECT_EQ(exited.endSignal(), 0);

  ChildProcess missing;
  EXPECT_FALSE(missing.start({"/no/such/program"}));
}

// A child that is replaced or dropped while it runs is still collected
// when it ends: its /proc entry goes away instead of staying as a zombie.
TEST(ProcessTest, ReplacedOrDroppedRunningChildIsReapedWhenItEnds) {
  auto gone = [](int pid) {
    for (int waited = 0; waited < 10000; waited += 10) {
      if (!std::filesystem::exists("/proc/" + std::to_string(pid))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  ChildProcess replaced;
  ASSERT_TRUE(replaced.start({"/bin/sleep", "0.2"}));
  int replacedPid = replaced.pid();
  ChildProcess next;
  ASSERT_TRUE(next.start({"/bin/sleep", "0.2"}));
  replaced = std::move(next);
  EXPECT_TRUE(gone(replacedPid));

  int droppedPid = 0;
  {
    ChildProcess dropped;
    ASSERT_TRUE(dropped.start({"/bin/sleep", "0.2"}));
    droppedPid = dropped.pid();
  }
  EXPECT_TRUE(gone(droppedPid));
  EXPECT_TRUE(replaced.waitFor(10000));
}

TEST(ProcessTest, MissingWorkingFolderFailsTheStart) {
  ChildProcess child;
  EXPECT_FALSE(child.start({"/bin/true"}, "/no/such/folder"));
  EXPECT_FALSE(child.running());
}

}  // namespace
}  // namespace platform
