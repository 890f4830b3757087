/*
 * Checks the file functions where Linux rules decide: execute rights, device files, symbolic links
 * and paths from the root. Links and files are made in temporary folders, so the tests do not
 * depend on each other.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FileSystemTest, RunnableNeedsTheRight) {
  TempFolder folder;
  folder.write("store/tool.sh", "");
  folder.write("store/protocol/bo/header.def", "");
  EXPECT_FALSE(isRunnable(folder.file("store/tool.sh")));
  ASSERT_EQ(::chmod(folder.file("store/tool.sh").c_str(), 0755), 0);
  EXPECT_TRUE(isRunnable(folder.file("store/tool.sh")));
  EXPECT_FALSE(isRunnable(folder.file("store/protocol")));  // a folder
  EXPECT_FALSE(isRunnable(folder.file("store/missing.sh")));
}

TEST(FileSystemTest, ADeviceIsNeverTheSameFile) {
  // Even one and the same path does not count as the same file when it names a device.
  EXPECT_FALSE(sameFile("/dev/null", "/dev/null"));
}

TEST(FileSystemTest, RemoveLinkToTakesOnlyALinkToThatTarget) {
  TempFolder folder;
  folder.write("file", "kept");
  // A symbolic link may point at nothing, so these terminals need not exist.
  ASSERT_TRUE(makeLink("/dev/pts/77", folder.file("ours")));
  ASSERT_TRUE(makeLink("/dev/pts/78", folder.file("another")));
  EXPECT_TRUE(removeLinkTo(folder.file("ours"), "/dev/pts/77"));
  EXPECT_FALSE(removeLinkTo(folder.file("another"), "/dev/pts/77"));
  // Both names are equal here, yet a regular file is no link and must stay.
  EXPECT_FALSE(removeLinkTo(folder.file("file"), folder.file("file")));
  EXPECT_FALSE(removeLinkTo(folder.file("missing"), "/dev/pts/77"));
  EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"another", "file"}));
  EXPECT_EQ(folder.read("file"), "kept");
}

TEST(FileSystemTest, AbsolutePathsBeginAtTheRoot) {
  EXPECT_TRUE(isAbsolutePath("/opt/store/"));
  // A drive letter does not make a path absolute here; the first character must be a slash.
  for (const char* path : {"", "store/", "./store", "C:\\Shop\\Store"}) {
    EXPECT_FALSE(isAbsolutePath(path)) << path;
  }
}

}  // namespace
}  // namespace platform
