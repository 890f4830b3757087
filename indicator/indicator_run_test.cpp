#include "indicator/indicator_run.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"

namespace indicator {
namespace {

TEST(IndicatorRunTest, ProgramDirectoryArgumentsAndProgressFile) {
  // A Windows program path is absolute on Windows only.
  std::string windowsFolder =
      platform::isAbsolutePath("C:\\") ? "C:\\Vexo\\" : "/home/shop/C:\\Vexo\\";
  struct Case {
    std::vector<std::string> arguments;
    std::string directory;
    std::string progressPath;
  } cases[] = {
      {{"/opt/vexo/KelvraInd", "-i", "in.txt"}, "/opt/vexo/", "/opt/vexo/.\\progress.txt"},
      // A relative program path is taken from the current folder; a bare
      // name was found through the search path: the program file tells.
      {{"bin/KelvraInd"}, "/home/shop/bin/", "/home/shop/bin/.\\progress.txt"},
      {{"KelvraInd"}, "/usr/lib/vexo/", "/usr/lib/vexo/.\\progress.txt"},
      {{"C:\\Vexo\\KelvraInd.exe"}, windowsFolder, windowsFolder + ".\\progress.txt"},
      {{"/v/KelvraInd", "-p", "my progress.txt", "-D"}, "/v/", "/v/my progress.txt"},
      {{"/v/KelvraInd", "-p", "/tmp/p.txt"}, "/v/", "/tmp/p.txt"},
      {{"/v/KelvraInd", "-p"}, "/v/", "/v/.\\progress.txt"},
  };
  for (const Case& c : cases) {
    IndicatorRun run = indicatorRunOf(c.arguments, "/home/shop", "/usr/lib/vexo/KelvraInd");
    EXPECT_EQ(run.programDirectory, c.directory) << c.arguments[0];
    EXPECT_EQ(run.progressPath(), c.progressPath) << c.arguments[0];
    // Every argument reaches the engine as it was given.
    EXPECT_EQ(run.engineArguments,
              std::vector<std::string>(c.arguments.begin() + 1, c.arguments.end()));
  }
  EXPECT_EQ(indicatorRunOf({"/v/KelvraInd"}, "/", "").enginePath(), "/v/kelvra");
  EXPECT_EQ(indicatorRunOf({"/v/KelvraInd"}, "/", "").settingsPath(), "/v/kelvra_ind.ini");
}

}  // namespace
}  // namespace indicator
