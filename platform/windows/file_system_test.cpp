/*
 * Runs the Windows file functions on real files in a temporary folder, and on bare names where no
 * file is needed.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FileSystemTest, RunnableGoesByTheNamesEnding) {
  TempFolder folder;
  for (const char* name : {"sub.exe", "tool.CMD", "tool.sh", "plain"}) folder.write(name, "");
  folder.write("folder.exe/inner", "");
  EXPECT_TRUE(isRunnable(folder.file("sub.exe")));
  EXPECT_TRUE(isRunnable(folder.path() + "\\tool.CMD"));
  EXPECT_FALSE(isRunnable(folder.file("tool.sh")));
  EXPECT_FALSE(isRunnable(folder.file("plain")));
  EXPECT_FALSE(isRunnable(folder.file("folder.exe")));
  EXPECT_FALSE(isRunnable(folder.file("missing.exe")));
}

TEST(FileSystemTest, WildcardsIgnoreCaseAndHiddenNames) {
  TempFolder folder;
  for (const char* name : {"I_SKAP_0.TXT", "i_lq_0.txt", ".i_skap_1.txt", "i_skap_0.dat"}) {
    folder.write(name, "");
  }
  // The star takes SKAP or lq and the question mark the 0; .i_skap_1.txt drops out because the
  // pattern has no leading dot.
  EXPECT_EQ(findFiles(folder.path() + "\\i_*_?.txt"),
            (std::vector<std::string>{"I_SKAP_0.TXT", "i_lq_0.txt"}));
}

TEST(FileSystemTest, AbsolutePathsNeedNoCurrentFolder) {
  for (const char* path :
       {"C:\\Shop\\Store\\", "c:/shop", "\\\\server\\store", "\\Shop", "/shop"}) {
    EXPECT_TRUE(isAbsolutePath(path)) << path;
  }
  // C:Store and C: still depend on the current folder of drive C, so a separator must follow the
  // colon.
  for (const char* path : {"", "Store\\", "C:Store", "C:", ".\\store"}) {
    EXPECT_FALSE(isAbsolutePath(path)) << path;
  }
}

TEST(FileSystemTest, TheNullDeviceIsNeverTheSameFile) {
  EXPECT_FALSE(sameFile("NUL", "NUL"));
  // namesReservedDevice answers first, so the system is not asked for attributes of NUL.
  EXPECT_FALSE(isRegularFile("NUL"));
}

}  // namespace
}  // namespace platform
