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
  EXPECT_FALSE(sameFile("/dev/null", "/dev/null"));
}

}  // namespace
}  // namespace platform
