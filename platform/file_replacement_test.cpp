/*
 * These tests take a file replacement through begin, write and commit, and look at the folder as
 * well as the target, so that a temporary file left behind is noticed. They also cover giving up
 * and targets that cannot be replaced.
 */
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FileReplacementTest, ANewFileAndAReplacedOne) {
  TempFolder folder;
  FileReplacement fresh;
  ASSERT_TRUE(fresh.begin(folder.path() + "\\secret.ini", OpenMode::WriteText, 0600));
  ASSERT_TRUE(fresh.write("a=1\n"));
  ASSERT_TRUE(fresh.commit());
  // WriteText turned the "\n" into CR LF; the binary replacement below keeps its bytes as given.
  EXPECT_EQ(folder.read("secret.ini"), "a=1\r\n");

  folder.write("data.cfg", "old");
  FileReplacement again;
  ASSERT_TRUE(again.begin(folder.file("data.cfg")));
  ASSERT_TRUE(again.write("new\r\n"));
  EXPECT_EQ(folder.read("data.cfg"), "old") << "nothing shows before the commit";
  ASSERT_TRUE(again.commit());
  EXPECT_EQ(folder.read("data.cfg"), "new\r\n");
  // No temporary file stays behind.
  EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"data.cfg", "secret.ini"}));
}

TEST(FileReplacementTest, GivingUpLeavesTheTargetAndNoTemporaryFile) {
  TempFolder folder;
  folder.write("data.cfg", "old");
  {
    // The inner block ends without a commit, so the destructor has to do the clean-up before the
    // checks.
    FileReplacement abandoned;
    ASSERT_TRUE(abandoned.begin(folder.file("data.cfg")));
    ASSERT_TRUE(abandoned.write("half"));
  }
  EXPECT_EQ(folder.read("data.cfg"), "old");
  EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"data.cfg"});
}

TEST(FileReplacementTest, AFolderOrAMissingFolderIsNotReplaced) {
  TempFolder folder;
  // Writing a file inside it makes folder.cfg a folder.
  folder.write("folder.cfg/inner", "");
  FileReplacement replacement;
  EXPECT_FALSE(replacement.begin(folder.file("folder.cfg")));
  // After a failed begin() there is nothing to commit, and commit() must say so.
  EXPECT_FALSE(replacement.commit());
  EXPECT_FALSE(FileReplacement().begin(folder.file("no-such-folder/data.cfg")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("folder.cfg")));
}

}  // namespace
}  // namespace platform
