/*
 * Checks the record format in both directions: text to fields, fields to text, and a round trip
 * through a real file. The parsing tables hand single lines to the parser with no file behind
 * them, while the file tests also depend on CR LF line ends and on the skipping of comments. A
 * line whose rest is dropped still gives kOk with the fields read so far; only a malformed one
 * gives kSyntaxError.
 */
#include "common/record_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

using testing_support::TempFolder;
using Fields = std::vector<std::string>;

TEST(RecordFileTest, ParsesRecordLines) {
  struct Case {
    const char* line;
    Fields fields;
  } cases[] = {
      {"\"x\"  ,  12,,\"y\"", {"x", "12", "", "y"}},
      {"\"a\",,\"b\",\"c\"", {"a", "", "b", "c"}},
      {"\"a\",", {"a", ""}},
      {",\"a\"", {"", "a"}},
      {",", {"", ""}},
      {"\"a\",,", {"a", "", ""}},
      {"-1.5, 7 ,.5", {"-1.5", "7", ".5"}},
      {"\"\",\"\"", {"", ""}},
      {"\"he said \\\"hi\\\"\",\"c:\\\\vexo\\\\\"", {"he said \"hi\"", "c:\\vexo\\"}},
      {"\"a\\qb\"", {"aqb"}},
      {"\"\\skap\"", {"\\skap"}},  // a leading backslash before a plain character stays
      {"\"\\\\x\"", {"\\x"}},
      // The rest of the line is dropped at a word, a comment or an open quote;
      // a comma before the dropped part still gives an empty field.
      {"\"x\",xyz,\"y\"", {"x", ""}},
      {"xyz,\"y\"", {}},
      {"\"x\", # note", {"x", ""}},
      {"\"x\",\"open", {"x", ""}},
      {"\"x\",1-2", {"x", ""}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    Fields fields;
    EXPECT_EQ(RecordFile::parseRecordLine(c.line, fields), TextFile::kOk) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

// Once a field has been read, only blanks, a comma or the end of the line may follow. In "12abc"
// the number stops after 12 and the "a" is an error, whereas "xyz" at the start of a field only
// ends the line with kOk.
TEST(RecordFileTest, SyntaxErrors) {
  for (const char* line : {"\"x\" 12", "\"x\"\"y\"", "12abc", "\"x\" # note"}) {
    Fields fields;
    EXPECT_EQ(RecordFile::parseRecordLine(line, fields), RecordFile::kSyntaxError) << line;
  }
}

TEST(RecordFileTest, ReadingSkipsCommentsAndStopsAtAnError) {
  TempFolder folder;
  folder.write("c.cfg",
               "# comment\r\n"
               "\r\n"
               "\"1\",\"lq30\"\r\n"
               "\"x\" 12\r\n"
               "\"never\"\r\n");
  TextFile file;
  ASSERT_EQ(file.open(folder.file("c.cfg"), platform::OpenMode::ReadBinary), TextFile::kOk);
  Fields fields;
  EXPECT_EQ(RecordFile::readRecord(file, fields), TextFile::kOk);
  EXPECT_EQ(fields, (Fields{"1", "lq30"}));
  EXPECT_EQ(RecordFile::readRecord(file, fields), RecordFile::kSyntaxError);
  // The malformed line was consumed by the call that refused it, so reading can go on with the
  // line after it.
  EXPECT_EQ(RecordFile::readRecord(file, fields), TextFile::kOk);
  EXPECT_EQ(RecordFile::readRecord(file, fields), TextFile::kEnd);
}

TEST(RecordFileTest, WritingQuotesAndEscapesEveryField) {
  // Numbers are quoted like any other text, and the line ends in a bare LF; the CR comes from a
  // file opened in text mode.
  EXPECT_EQ(RecordFile::formatRecord({"x", "", "12"}), "\"x\",\"\",\"12\"\n");
  EXPECT_EQ(RecordFile::formatRecord({"a\"b", "c\\d"}), "\"a\\\"b\",\"c\\\\d\"\n");
}

TEST(RecordFileTest, WhatIsWrittenReadsBackExactly) {
  // The backslash cases guard the parser's special rule for a field's first character: "\leading"
  // is written with two backslashes, and an escaped backslash is decoded even in first place.
  const Fields written = {"plain",
                          "with \"quotes\"",
                          "\"leading quote",
                          "\\leading backslash",
                          "\\\\double",
                          "trailing\\",
                          "comma, and # hash",
                          "",
                          " padded ",
                          "\\\"",
                          "\\",
                          "\""};
  TempFolder folder;
  TextFile file;
  // Text mode is needed here: it turns each LF into CR LF, and without a CR LF the reads below
  // would find no complete line and return kEnd.
  ASSERT_EQ(file.open(folder.file("p.dat"), platform::OpenMode::WriteText), TextFile::kOk);
  ASSERT_EQ(RecordFile::writeRecord(file, written), TextFile::kOk);
  ASSERT_EQ(RecordFile::writeRecord(file, {"next"}), TextFile::kOk);
  file.close();

  ASSERT_EQ(file.open(folder.file("p.dat"), platform::OpenMode::ReadBinary), TextFile::kOk);
  Fields read;
  ASSERT_EQ(RecordFile::readRecord(file, read), TextFile::kOk);
  EXPECT_EQ(read, written);
  ASSERT_EQ(RecordFile::readRecord(file, read), TextFile::kOk);
  EXPECT_EQ(read, Fields{"next"});
}

}  // namespace
}  // namespace common
