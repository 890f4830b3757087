// KelvraInd run from outside, from a folder of its own beside a stand-in
// engine: the engine gets the indicator's arguments in that folder, an old
// progress file is gone before it starts, and the indicator ends with the
// engine's exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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

// The old progress file goes only when it is a regular file of its own:
// never the back office's input (under any of its names), nor a device
// named as the progress file (a copy of /dev/null). The engine then
// refuses a command line that names one file twice, and the indicator
// ends with its exit code 2.
TEST(KelvraIndTest, KeepsAProgressFileThatIsAnotherFileOrNoRegularFile) {
  struct Case {
    std::vector<std::string> arguments;
    const char* kept;
  } cases[] = {
      {{"-i", "in.txt", "-p", "in.txt"}, "in.txt"},
      {{"-i", "in.txt", "-p", "./sub/../in.txt"}, "in.txt"},
      {{"-p", ".\\input.txt"}, "input.txt"},  // the engine's default input
      {{"-o", "out.txt", "-p", "out.txt"}, "out.txt"},
      {{"-p", "log.txt"}, "log.txt"},  // the default log
      {{"-p", "null"}, "null"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_TRUE(
        platform::makeLink(testing_support::programPath("KelvraInd"), folder.file("KelvraInd")));
    folder.write("kelvra", "#!/bin/sh\nls > seen.txt\nexit 2\n");
    std::filesystem::permissions(folder.file("kelvra"), std::filesystem::perms::owner_all);
    folder.write("sub/keep", "");
    for (const char* name : {"in.txt", "input.txt", "out.txt", "log.txt"}) {
      folder.write(name, "01N7;APPLES;250;1\r\n");
    }
    if (::mknod(folder.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "this machine lets no test make a device";
    }
    std::vector<std::string> command = {
        "/bin/sh", "-c", "QT_QPA_PLATFORM=offscreen exec \"$0\" \"$@\"", folder.file("KelvraInd")};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    platform::ChildProcess indicator;
    ASSERT_TRUE(indicator.start(command, folder.path()));
    ASSERT_TRUE(indicator.waitFor(60000));
    EXPECT_EQ(indicator.exitCode(), 2) << c.kept;
    EXPECT_NE(folder.read("seen.txt").find(c.kept), std::string::npos) << c.kept;
    if (std::string(c.kept) == "null") {
      EXPECT_TRUE(std::filesystem::is_character_file(folder.file("null")));
    } else {
      EXPECT_EQ(folder.read(c.kept), "01N7;APPLES;250;1\r\n") << c.kept;
    }
  }
}

}  // namespace
