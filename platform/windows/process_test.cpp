/*
 * Checks the splitting of command lines, the matching of program names to files in a temporary
 * folder, and the exit code of a real child process.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"

// The Windows forms: backslashes stay, programs end in ".exe", exit codes
// reach the parent whole.

namespace platform {
namespace {

TEST(ProcessTest, SplitsCommandLinesKeepingBackslashes) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    Args arguments;
  } cases[] = {
      {".\\skap1\\skapeth.exe -i .\\skap1\\i_skap1_0.txt",
       {".\\skap1\\skapeth.exe", "-i", ".\\skap1\\i_skap1_0.txt"}},
      {"prog \"C:\\Vexo Store\\x.txt\" y", {"prog", "C:\\Vexo Store\\x.txt", "y"}},
      {"  a\t b  ", {"a", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.arguments) << c.line;
}

TEST(ProcessTest, AProgramWithoutItsEndingFindsTheExe) {
  testing_support::TempFolder folder;
  // Empty files will do, since the lookup is expected to go by name, not content.
  folder.write("real.exe", "");
  folder.write("tool.cmd", "");
  EXPECT_EQ(programFile(folder.file("real.exe")), folder.file("real.exe"));
  EXPECT_EQ(programFile(folder.file("real")), folder.file("real.exe"));
  EXPECT_EQ(programFile(folder.file("tool.cmd")), folder.file("tool.cmd"));
  // A name that matches no file comes back unchanged, not empty or with an ending added.
  EXPECT_EQ(programFile(".\\bin\\missing"), ".\\bin\\missing");
}

TEST(ProcessTest, ANegativeExitCodeArrivesWhole) {
  ChildProcess child;
  // A negative code tells a whole value from one cut to its low byte, which would arrive as 254.
  ASSERT_TRUE(child.start({testing_support::programPath("test_child"), "exit", "-2"}));
  ASSERT_TRUE(child.waitFor(30000));
  EXPECT_EQ(child.exitCode(), -2);
  EXPECT_EQ(child.endSignal(), 0);
}

}  // namespace
}  // namespace platform
