/*
 * Checks how bytes are split into lines, which codes a closed file returns, how long the name is
 * kept and which open mode the two write flags select. The line cases are written to a temporary
 * folder and read in binary mode, so the reader meets the CR and LF bytes of the table.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

using testing_support::TempFolder;

// Each case gives the complete lines and the rest apart, because the reader hands out an
// incomplete last line only together with kEnd.
TEST(TextFileTest, OnlyCrLfEndsALine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // complete lines in order
    std::string rest;                // what is left at the end
  } cases[] = {
      {"plain", "ab\r\ncd\r\n", {"ab", "cd"}, ""},
      {"lone CR kept", std::string("abc\rx\r\n"), {"abc\rx"}, ""},
      {"lone LF kept", "a\nb\r\n", {"a\nb"}, ""},
      {"last line without CR LF", "ab\r\ncd", {"ab"}, "cd"},
      {"LF only file", "a\nb\n", {}, "a\nb\n"},
      {"CR CR LF ends the line", "ab\r\r\n", {"ab"}, ""},
      {"empty line", "\r\n", {""}, ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("f.txt", c.bytes);
    TextFile file;
    ASSERT_EQ(file.open(folder.file("f.txt"), platform::OpenMode::ReadBinary), TextFile::kOk);
    std::string text;
    std::vector<std::string> lines;
    int result;
    while ((result = file.readLine(text)) == TextFile::kOk) lines.push_back(text);
    // The text is that of the call that ended the loop: for "ab\r\ncd" the list holds "ab" and the
    // text is "cd".
    EXPECT_EQ(result, TextFile::kEnd) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(text, c.rest) << c.name;
  }
}

TEST(TextFileTest, ResultCodesOfAClosedFile) {
  TextFile file;
  std::string text;
  EXPECT_EQ(file.readLine(text), TextFile::kReadFailed);
  EXPECT_EQ(file.write("x"), TextFile::kWriteFailed);
  EXPECT_EQ(file.close(), TextFile::kNotOpen);
  // The folder does not exist, so the open fails and the name must stay empty.
  EXPECT_EQ(file.open("/no/such/folder/x.txt", platform::OpenMode::ReadBinary),
            TextFile::kOpenFailed);
  EXPECT_EQ(file.name(), "");
}

TEST(TextFileTest, RemembersItsNameUntilClosed) {
  TempFolder folder;
  TextFile file;
  ASSERT_EQ(file.open(folder.file("w.txt"), TextFile::writeMode(false, false)), TextFile::kOk);
  EXPECT_EQ(file.name(), folder.file("w.txt"));
  EXPECT_EQ(file.write("a\n"), TextFile::kOk);
  EXPECT_EQ(file.close(), TextFile::kOk);
  EXPECT_EQ(file.name(), "");
  // One LF was written, but the mode chosen by (false, false) is text, so the file holds CR LF.
  EXPECT_EQ(folder.read("w.txt"), "a\r\n");
}

// The first flag is binary and the second append; the four calls cover every combination.
TEST(TextFileTest, WriteModeNumbers) {
  EXPECT_EQ(TextFile::writeMode(false, false), platform::OpenMode::WriteText);
  EXPECT_EQ(TextFile::writeMode(true, false), platform::OpenMode::WriteBinary);
  EXPECT_EQ(TextFile::writeMode(false, true), platform::OpenMode::AppendText);
  EXPECT_EQ(TextFile::writeMode(true, true), platform::OpenMode::AppendBinary);
}

}  // namespace
}  // namespace common
