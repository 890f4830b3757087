/*
 * These tests check OsFile against the bytes really on disk, which the temporary folder reads and
 * writes separately. They cover line end translation, what each kind of mode does to an existing
 * file, failures, and reading a file that grows.
 */
#include "platform/os_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

std::string readAll(OsFile& file) {
  std::string bytes;
  // Bytes come back as 0 to 255, so -1 cannot be mistaken for data, not even for a 0xFF byte.
  for (int c = file.readByte(); c != -1; c = file.readByte()) bytes.push_back(static_cast<char>(c));
  return bytes;
}

TEST(OsFileTest, TextModeWritesCrLfAndReadsItBack) {
  TempFolder folder;
  OsFile file;
  ASSERT_TRUE(file.open(folder.file("t.txt"), OpenMode::WriteText));
  // Each "\n" gains a CR whatever stands before it, so "two\r\n" is stored as "two\r\r\n". Reading
  // drops just the CR directly before the "\n", which gives the original text back.
  ASSERT_TRUE(file.write("one\ntwo\r\nthree\n"));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(folder.read("t.txt"), "one\r\ntwo\r\r\nthree\r\n");

  ASSERT_TRUE(file.open(folder.file("t.txt"), OpenMode::ReadText));
  EXPECT_EQ(readAll(file), "one\ntwo\r\nthree\n");
  ASSERT_TRUE(file.open(folder.file("t.txt"), OpenMode::ReadBinary));
  EXPECT_EQ(readAll(file), "one\r\ntwo\r\r\nthree\r\n");
}

// A CR is dropped only before "\n". The first is followed by "b", which must be put back and read
// next; the last is followed by the end of the file.
TEST(OsFileTest, TextReadKeepsLoneCarriageReturns) {
  TempFolder folder;
  folder.write("cr.txt", "a\rb\r");
  OsFile file;
  ASSERT_TRUE(file.open(folder.file("cr.txt"), OpenMode::ReadText));
  EXPECT_EQ(readAll(file), "a\rb\r");
}

TEST(OsFileTest, ModesCreateEmptyOrKeepTheFile) {
  TempFolder folder;
  folder.write("f.bin", "old");
  OsFile file;
  ASSERT_TRUE(file.open(folder.file("f.bin"), OpenMode::AppendBinary));
  ASSERT_TRUE(file.write("\nnew"));
  // Writes are buffered, so the file is closed before its contents are checked.
  file.close();
  EXPECT_EQ(folder.read("f.bin"), "old\nnew");

  ASSERT_TRUE(file.open(folder.file("f.bin"), OpenMode::WriteBinary));
  file.close();
  EXPECT_EQ(folder.read("f.bin"), "");

  ASSERT_TRUE(file.open(folder.file("made.txt"), OpenMode::AppendText));
  ASSERT_TRUE(file.write("x\n"));
  file.close();
  EXPECT_EQ(folder.read("made.txt"), "x\r\n");
}

TEST(OsFileTest, FailuresAreReported) {
  TempFolder folder;
  OsFile file;
  EXPECT_FALSE(file.open(folder.file("missing.txt"), OpenMode::ReadBinary));
  EXPECT_FALSE(file.open(folder.file("no/such/folder.txt"), OpenMode::WriteText));
  // The failed opens leave no stream behind, so the calls from here on act on a file that is not
  // open.
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.readByte(), -1);
}

TEST(OsFileTest, BackslashNamesReachTheFile) {
  TempFolder folder;
  folder.write("sub/f.txt", "hi");
  OsFile file;
  ASSERT_TRUE(file.open(folder.path() + "\\sub\\f.txt", OpenMode::ReadBinary));
  EXPECT_EQ(readAll(file), "hi");
}

TEST(OsFileTest, AGrowingFileIsReadOnAfterItsEnd) {
  TempFolder folder;
  folder.write("progress.txt", ".");
  OsFile file;
  ASSERT_TRUE(file.open(folder.file("progress.txt"), OpenMode::ReadText));
  EXPECT_EQ(file.readAppendedByte(), '.');
  // This read meets the end and sets the stream's end-of-file mark, which the next call has to
  // clear. The file then holds two dots and the reader stands after the first, so it gets the
  // second.
  EXPECT_EQ(file.readAppendedByte(), -1);
  folder.write("progress.txt", "..");  // the writer adds a byte
  EXPECT_EQ(file.readAppendedByte(), '.');
}

}  // namespace
}  // namespace platform
