/*
 * Starts the helper program test_child in different ways and checks what ChildProcess reports
 * about it. A test starts the child, waits for its end and only then reads the exit code or
 * signal. Waits for an expected end are limited to 30 seconds, so a hanging child fails the test
 * instead of blocking the run.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"

// What a child process does the same way on every system, shown with the
// test tool test_child.

namespace platform {
namespace {

using testing_support::programPath;
using testing_support::TempFolder;

// Puts the tool's path in front, since start() runs the first element.
std::vector<std::string> childCommand(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), programPath("test_child"));
  return arguments;
}

TEST(ChildProcessTest, ArgumentsArriveAsGiven) {
  TempFolder folder;
  // These are the arguments that quoting could damage: blanks, a quote, backslashes (one at the
  // very end), an empty one and a tab.
  std::vector<std::string> given = {"-i",      "two words", "quote\"inside", "back\\slash",
                                    "trail\\", "",          "tab\tin"};
  std::vector<std::string> command = childCommand({"args", folder.file("args.txt")});
  command.insert(command.end(), given.begin(), given.end());
  ChildProcess child;
  ASSERT_TRUE(child.start(command));
  ASSERT_TRUE(child.waitFor(30000));
  EXPECT_EQ(child.exitCode(), 0);
  std::string expected;
  for (const std::string& argument : given) expected += argument + "\n";
  EXPECT_EQ(folder.read("args.txt"), expected);
}

TEST(ChildProcessTest, ExitCodesWaitingAndTheEnd) {
  // 130 is also what waitFor() reports on Linux for a child ended by signal 2 (128 + 2); only
  // endSignal() tells the two apart.
  for (int code : {0, 5, 130}) {
    ChildProcess child;
    ASSERT_TRUE(child.start(childCommand({"exit", std::to_string(code)}), "", StandardFiles::Null));
    ASSERT_TRUE(child.waitFor(30000)) << code;
    EXPECT_EQ(child.exitCode(), code);
    EXPECT_EQ(child.endSignal(), 0) << "an exit code is not a signal";
    EXPECT_FALSE(child.running());
  }

  ChildProcess sleeper;
  ASSERT_TRUE(sleeper.start(childCommand({"sleep", "30000"})));
  // 50 ms is far less than the child's sleep, so this wait must time out and leave a running child
  // to terminate.
  EXPECT_FALSE(sleeper.waitFor(50));
  EXPECT_TRUE(sleeper.running());
  EXPECT_TRUE(sleeper.terminate());
  ASSERT_TRUE(sleeper.waitFor(30000));
  EXPECT_EQ(sleeper.endSignal(), 9);
  EXPECT_FALSE(sleeper.terminate()) << "it has ended";
}

TEST(ChildProcessTest, RunsInItsWorkingFolder) {
  TempFolder folder;
  ChildProcess child;
  ASSERT_TRUE(child.start(childCommand({"touch", "made.txt"}), folder.path()));
  ASSERT_TRUE(child.waitFor(30000));
  EXPECT_TRUE(folder.exists("made.txt"));

  ChildProcess nowhere;
  EXPECT_FALSE(nowhere.start(childCommand({"exit", "0"}), folder.file("no-such-folder")));
  EXPECT_FALSE(nowhere.running());
  EXPECT_FALSE(ChildProcess().start({folder.file("no-such-program")}));
}

// The break reaches the child's own group; the child ends as it chooses.
TEST(ChildProcessTest, TheBreakReachesTheChild) {
  ChildProcess child;
  ASSERT_TRUE(child.start(childCommand({"break"})));
  // The child needs a moment to set up its handler.
  EXPECT_FALSE(child.waitFor(500));
  EXPECT_TRUE(child.sendBreakToGroup());
  ASSERT_TRUE(child.waitFor(30000));
  // 42 shows that the child handled the break itself; ended by SIGINT, it would give 130 on Linux.
  EXPECT_EQ(child.exitCode(), 42);
}

}  // namespace
}  // namespace platform
