// KelvraInd run from outside, from a folder of its own beside a stand-in
// engine: the engine gets the indicator's arguments in that folder, an old
// progress file is gone before it starts, and the indicator ends with the
// engine's exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

TEST(KelvraIndTest, RunsTheEngineBesideItAndEndsWithItsExitCode) {
  TempFolder folder;
  ASSERT_TRUE(
      platform::makeLink(testing_support::programPath("KelvraInd"), folder.file("KelvraInd")));
  folder.write("kelvra",
               "#!/bin/sh\n"
               "[ -f 'my progress.txt' ] && echo stale > seen.txt\n"
               "echo \"$PWD|$1|$2|$3|$4\" >> seen.txt\n"
               "printf '...' > 'my progress.txt'\n"
               "exit 4\n");
  std::filesystem::permissions(folder.file("kelvra"), std::filesystem::perms::owner_all);
  folder.write("my progress.txt", "....");  // left by an earlier run

  // Started from elsewhere: the engine still runs in the indicator's folder.
  TempFolder elsewhere;
  platform::ChildProcess indicator;
  ASSERT_TRUE(indicator.start({"/bin/sh", "-c", "QT_QPA_PLATFORM=offscreen exec \"$0\" \"$@\"",
                               folder.file("KelvraInd"), "-p", "my progress.txt", "-o", "o.txt"},
                              elsewhere.path()));
  ASSERT_TRUE(indicator.waitFor(60000));
  EXPECT_EQ(indicator.exitCode(), 4);
  EXPECT_EQ(folder.read("seen.txt"), folder.path() + "|-p|my progress.txt|-o|o.txt\n");
}

}  // namespace
