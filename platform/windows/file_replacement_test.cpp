#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// The replace hands on what Windows keeps of a file in place of a mode:
// its attributes (and its access rights, which Wine does not keep).
TEST(FileReplacementTest, AReplacedFileKeepsItsAttributes) {
  TempFolder folder;
  folder.write("data.cfg", "old");
  ASSERT_TRUE(SetFileAttributesA(folder.file("data.cfg").c_str(), FILE_ATTRIBUTE_HIDDEN));
  FileReplacement replacement;
  ASSERT_TRUE(replacement.begin(folder.file("data.cfg")));
  ASSERT_TRUE(replacement.write("new") && replacement.commit());
  EXPECT_EQ(folder.read("data.cfg"), "new");
  EXPECT_NE(GetFileAttributesA(folder.file("data.cfg").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

}  // namespace
}  // namespace platform
