/*
 * Checks on real files that a replacement sets or keeps the mode bits, and that links, FIFOs and
 * folders are neither replaced nor removed. Each test works in a temporary folder of its own and
 * looks at what is left there afterwards, since a refused call must also leave its target
 * untouched.
 */
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

// What only a system with file modes, symbolic links and FIFOs can show.

namespace platform {
namespace {

using testing_support::TempFolder;

// Gives the permission bits of the name itself, not of a link's target. A path that cannot be
// examined gives 0, which fails the comparisons with 0600 and 0640.
unsigned modeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(FileReplacementTest, ANewFileTakesItsModeAndAReplacedOneKeepsIts) {
  TempFolder folder;
  FileReplacement fresh;
  ASSERT_TRUE(fresh.begin(folder.file("secret.ini"), OpenMode::WriteText, 0600));
  ASSERT_TRUE(fresh.write("a=1\n") && fresh.commit());
  EXPECT_EQ(modeOf(folder.file("secret.ini")), 0600u);

  folder.write("data.cfg", "old");
  ASSERT_EQ(::chmod(folder.file("data.cfg").c_str(), 0640), 0);
  FileReplacement again;
  // The target exists with 0640, so begin() copies that mode to the temporary file and the mode
  // for new files has no effect.
  ASSERT_TRUE(again.begin(folder.file("data.cfg")));
  ASSERT_TRUE(again.write("new\r\n") && again.commit());
  EXPECT_EQ(modeOf(folder.file("data.cfg")), 0640u);
}

TEST(FileReplacementTest, OnlyARegularFileIsReplaced) {
  TempFolder folder;
  folder.write("elsewhere.txt", "keep");
  ASSERT_EQ(::symlink(folder.file("elsewhere.txt").c_str(), folder.file("link.cfg").c_str()), 0);
  ASSERT_EQ(::mkfifo(folder.file("fifo.cfg").c_str(), 0600), 0);
  folder.write("folder.cfg/inner", "");
  for (const char* name : {"link.cfg", "fifo.cfg", "folder.cfg"}) {
    FileReplacement replacement;
    EXPECT_FALSE(replacement.begin(folder.file(name))) << name;
    // After a refused begin() there is no temporary file, so commit() must fail as well.
    EXPECT_FALSE(replacement.commit()) << name;
  }
  EXPECT_EQ(folder.read("elsewhere.txt"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.cfg")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo.cfg")));
  // A missing target alone is no obstacle: lstat() reports ENOENT and begin() goes on. It is
  // creating the temporary file in the missing folder that fails.
  EXPECT_FALSE(FileReplacement().begin(folder.file("no-such-folder/data.cfg")));
}

TEST(FileSystemTest, OnlyRegularFilesAreRemovedAndALinkIsNotFollowed) {
  TempFolder folder;
  folder.write("plain.txt", "");
  folder.write("target.txt", "keep");
  ASSERT_EQ(::symlink(folder.file("target.txt").c_str(), folder.file("link.txt").c_str()), 0);
  ASSERT_EQ(::mkfifo(folder.file("fifo.txt").c_str(), 0600), 0);
  EXPECT_TRUE(isRegularFile(folder.file("plain.txt")));
  EXPECT_FALSE(isRegularFile(folder.file("link.txt")));
  EXPECT_TRUE(removeRegularFile(folder.file("plain.txt")));
  EXPECT_FALSE(removeRegularFile(folder.file("link.txt")));
  EXPECT_FALSE(removeRegularFile(folder.file("fifo.txt")));
  EXPECT_FALSE(removeRegularFile(folder.file("missing.txt")));
  // Just plain.txt is gone; the link, its target and the FIFO outlived the refused calls.
  EXPECT_EQ(folderEntries(folder.path()),
            (std::vector<std::string>{"fifo.txt", "link.txt", "target.txt"}));

  OsFile trace;
  // The open must fail at the link before truncation can empty target.txt, which the next line
  // confirms.
  EXPECT_FALSE(trace.openNotFollowingLinks(folder.file("link.txt"), OpenMode::WriteText));
  EXPECT_EQ(folder.read("target.txt"), "keep");
  ASSERT_TRUE(trace.openNotFollowingLinks(folder.file("trace.txt"), OpenMode::WriteText));
  ASSERT_TRUE(trace.write("line\n") && trace.close());
  // Text mode writes "\n" as "\r\n".
  EXPECT_EQ(folder.read("trace.txt"), "line\r\n");
}

}  // namespace
}  // namespace platform
