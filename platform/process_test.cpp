#include "platform/process.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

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

  ChildProcess sleeper;
  ASSERT_TRUE(sleeper.start({"/bin/sleep", "30"}));
  EXPECT_FALSE(sleeper.waitFor(50));
  EXPECT_TRUE(sleeper.sendBreakToGroup());
  ASSERT_TRUE(sleeper.waitFor(10000));
  EXPECT_EQ(sleeper.exitCode(), 128 + 2);

  ChildProcess missing;
  EXPECT_FALSE(missing.start({"/no/such/program"}));
}

}  // namespace
}  // namespace platform
