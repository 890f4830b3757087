/*
 * These tests run the file system helpers on real files in a temporary folder, with both kinds of
 * slash in the names. Expected lists are written in sorted order, as the helpers return them.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(FileSystemTest, ExistenceSizeRemoveAndRename) {
  TempFolder folder;
  folder.write("a.txt", "12345");
  EXPECT_TRUE(fileExists(folder.file("a.txt")));
  EXPECT_EQ(fileSize(folder.file("a.txt")), 5u);
  EXPECT_FALSE(fileSize(folder.file("none.txt")).has_value());

  folder.write("b.txt", "old");
  // The target already exists, so this checks replacement: b.txt must end up with the five bytes
  // of a.txt.
  ASSERT_TRUE(renameFile(folder.file("a.txt"), folder.file("b.txt")));
  EXPECT_FALSE(fileExists(folder.file("a.txt")));
  EXPECT_EQ(folder.read("b.txt"), "12345");

  EXPECT_TRUE(removeFile(folder.path() + "\\b.txt"));
  EXPECT_FALSE(removeFile(folder.file("b.txt")));
}

// The pattern "*_skap_*.txt" needs an underscore on both sides of "skap", so skap_0.txt does not
// match, while c_skap_1.dat fails on its ending.
TEST(FileSystemTest, FindFilesMatchesWildcardsInTheNamedFolder) {
  TempFolder folder;
  for (const char* name :
       {"i_skap_0.txt", "o_skap_12.txt", "i_lq_0.txt", "skap_0.txt", "c_skap_1.dat"}) {
    folder.write(std::string("work/") + name, "");
  }
  folder.write("work/l_skap_9.txt/inner", "");  // a folder is never a match
  std::vector<std::string> expected = {"i_skap_0.txt", "o_skap_12.txt"};
  EXPECT_EQ(findFiles(folder.path() + "\\work\\*_skap_*.txt"), expected);
  EXPECT_EQ(findFiles(folder.path() + "/work/?_lq_0.txt"), std::vector<std::string>{"i_lq_0.txt"});
  EXPECT_TRUE(findFiles(folder.path() + "/nowhere/*.txt").empty());
  // Folders are entries too.
  EXPECT_EQ(folderEntries(folder.path() + "\\work"),
            (std::vector<std::string>{"c_skap_1.dat", "i_lq_0.txt", "i_skap_0.txt", "l_skap_9.txt",
                                      "o_skap_12.txt", "skap_0.txt"}));
  EXPECT_TRUE(folderEntries(folder.path() + "/nowhere").empty());
}

TEST(FileSystemTest, FilesUnderWalksSubfolders) {
  TempFolder folder;
  folder.write("store/protocol/bo/header.def", "");
  folder.write("store/protocol/skap/config/config.def", "");
  folder.write("store/a.txt", "");
  folder.write("store/tool.sh", "");
  // Only files are listed; the folders protocol, bo, skap and config appear just as parts of
  // paths.
  std::vector<std::string> expected = {"a.txt", "protocol/bo/header.def",
                                       "protocol/skap/config/config.def", "tool.sh"};
  EXPECT_EQ(filesUnder(folder.path() + "\\store"), expected);
  EXPECT_TRUE(filesUnder(folder.path() + "/none").empty());
}

// Both separators count, whichever comes last: "a/b\c" is cut at the backslash and gives "a/b".
TEST(FileSystemTest, FolderOfSplitsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"kelvra", "."},
      {".\\kelvra", "."},
      {"C:\\Vexo\\bin\\kelvra.exe", "C:\\Vexo\\bin"},
      {"/opt/vexo/kelvra", "/opt/vexo"},
      {"a/b\\c", "a/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
}

TEST(FileSystemTest, TheRunningProgramAndTheCurrentFolder) {
  EXPECT_EQ(std::filesystem::path(folderOf(runningProgramFile())).generic_string(),
            std::filesystem::path(KELVRA_BIN_DIR).generic_string());
  TempFolder folder;
  folder.enter();
  // Neither x exists, so sameFile compares resolved places. A plain text comparison could fail
  // where the temporary folder is reached through a link.
  EXPECT_TRUE(sameFile(currentFolder() + "/x", folder.file("x")));
}

// The cases take different routes through sameFile. x.txt and link.txt both exist and are matched
// by identity; the new.txt pairs do not exist and are matched by place; x.txt with new.txt has one
// of each and differs by place; "sub" equals itself but is refused as a folder.
TEST(FileSystemTest, SameFileComparesWhatIsOpened) {
  TempFolder folder;
  folder.enter();
  folder.write("x.txt", "x");
  folder.write("sub/y.txt", "y");
  // A hard link leaves no link to resolve, so comparing paths would call these two different
  // files.
  std::filesystem::create_hard_link(folder.file("x.txt"), folder.file("link.txt"));
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"x.txt", ".\\x.txt", true},           {"x.txt", "sub\\..\\x.txt", true},
      {"x.txt", "link.txt", true},           {"new.txt", "./new.txt", true},
      {"sub\\new.txt", "sub/new.txt", true}, {"x.txt", "sub/y.txt", false},
      {"x.txt", "new.txt", false},           {"sub", "sub", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace platform
