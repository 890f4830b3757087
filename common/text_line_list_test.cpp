/*
 * Checks reading whole files into numbered lines, walking through them, writing them back and
 * deleting files by pattern. The fixture gives each test its own temporary folder and catches
 * error reports in a global list, so a test can compare the exact report or show that none was
 * made. The block reader is also held against TextFile::readLine, since both must split the same
 * bytes into the same lines.
 */
#include "common/text_line_list.h"

#include <gtest/gtest.h>

#include "common/file_error_log.h"
#include "common/text_file.h"
#include "tests/support/temp_folder.h"

namespace common {
namespace {

using testing_support::TempFolder;

// Filled by collect(), a free function with no object to keep the texts in; SetUp empties it so
// that reports do not carry over between tests.
std::vector<std::string> g_reported;
void collect(const std::string& text) { g_reported.push_back(text); }

class TextLineListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reported.clear();
    setFileErrorSink(collect);
  }
  void TearDown() override { setFileErrorSink(nullptr); }
  TempFolder folder_;
};

TEST_F(TextLineListTest, ReadNumbersCompleteLinesAndDropsTheRest) {
  folder_.write("f.txt", "one\r\n\r\nthree\r\nfour");
  TextLineList list;
  ASSERT_TRUE(TextLineList::readFile(folder_.file("f.txt"), list));
  ASSERT_EQ(list.size(), 3u);
  TextLine line;
  ASSERT_TRUE(list.first(line));
  EXPECT_EQ(line.number, 1);
  EXPECT_EQ(line.text, "one");
  ASSERT_TRUE(list.next(line));
  EXPECT_EQ(line.number, 2);
  EXPECT_EQ(line.text, "");
  ASSERT_TRUE(list.next(line));
  EXPECT_EQ(line.number, 3);
  EXPECT_EQ(line.text, "three");
  EXPECT_FALSE(list.next(line));
  // Asked again past the end, the list must still say false: the first failure moved the cursor to
  // 3, the size, and it stays there.
  EXPECT_FALSE(list.next(line));
  EXPECT_TRUE(g_reported.empty());
}

// What follows the last CR LF is no line: the reader says how much there was.
TEST_F(TextLineListTest, BytesAfterTheLastLineEndAreCounted) {
  // The count runs from behind the last CR LF, or from the start if there is none: "a\nb\n" gives
  // 4, and "a\r\n\r" gives 4 - 1 - 2 = 1. The last case is longer than the reader's block of 1 <<
  // 20 bytes, so blocks without a line end must be kept until one comes.
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"a\r\n", 0},
      {"a\r\nbc", 2},
      {"a\nb\n", 4},
      {"a\r\n\r", 1},
      {"a\r\nb\r", 2},
      {std::string(3 << 20, 'x') + "\r\nyz", 2},
  };
  for (const auto& [bytes, unended] : cases) {
    folder_.write("f.txt", bytes);
    TextLineList list;
    // No case expects 99, so a count that was never set would show.
    std::size_t counted = 99;
    ASSERT_TRUE(TextLineList::readFile(folder_.file("f.txt"), list, &counted));
    EXPECT_EQ(counted, unended) << testing::PrintToString(bytes.substr(0, 12));
  }
}

// The whole-file reader splits exactly as the line-at-a-time reader does.
TEST_F(TextLineListTest, WholeFileSplitMatchesTheLineReader) {
  // These inputs are mostly runs of CRs and unfinished ends, where the two readers use different
  // code: one holds a CR back, the other looks ahead in memory. The last input needs its length of
  // 5, or the string would stop at the zero byte.
  const std::string inputs[] = {
      "",
      "a",
      "a\r",
      "a\r\n",
      "a\n\nb\r\n",
      "a\rb\r\n",
      "a\r\r\nb\r\n",
      "\r\r\r\n",
      "a\r\rb\r\n",
      "\r\n\r\n\r",
      "x\r\ny\rz",
      "a\r\r\r\rb\r\n",
      std::string("n\0l\r\n", 5),
  };
  for (const std::string& bytes : inputs) {
    folder_.write("f.txt", bytes);
    std::vector<std::string> expected;
    TextFile file;
    ASSERT_EQ(file.open(folder_.file("f.txt"), platform::OpenMode::ReadBinary), TextFile::kOk);
    for (std::string text; file.readLine(text) == TextFile::kOk;) expected.push_back(text);
    TextLineList list;
    ASSERT_TRUE(TextLineList::readFile(folder_.file("f.txt"), list));
    std::vector<std::string> got;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].number, static_cast<std::int32_t>(i + 1));
      got.push_back(list[i].text);
    }
    EXPECT_EQ(got, expected) << testing::PrintToString(bytes);
  }
}

TEST_F(TextLineListTest, MissingFileIsReported) {
  TextLineList list;
  EXPECT_FALSE(TextLineList::readFile(".\\no-such-file.txt", list));
  EXPECT_EQ(g_reported, std::vector<std::string>{"open error -> {.\\no-such-file.txt}"});
  TextLine line;
  EXPECT_FALSE(list.first(line));
}

TEST_F(TextLineListTest, WriteKeepsTextsExactlyAndAppends) {
  TextLineList list;
  list.append(TextLine{0, "a\n"});
  list.append(TextLine{0, "b"});
  ASSERT_TRUE(TextLineList::writeFile(folder_.file("bin.txt"), list, true, false));
  // The second write appends without adding a line end, so the unended "b" runs into the next "a".
  ASSERT_TRUE(TextLineList::writeFile(folder_.file("bin.txt"), list, true, true));
  EXPECT_EQ(folder_.read("bin.txt"), "a\nba\nb");
  ASSERT_TRUE(TextLineList::writeFile(folder_.file("text.txt"), list, false, false));
  EXPECT_EQ(folder_.read("text.txt"), "a\r\nb");

  EXPECT_FALSE(TextLineList::writeFile(folder_.file("no/dir.txt"), list, true, false));
  EXPECT_EQ(g_reported,
            std::vector<std::string>{"open error -> {" + folder_.file("no/dir.txt") + "}"});
}

TEST_F(TextLineListTest, DeleteFilesRemovesOnlyMatches) {
  folder_.write("work/i_skap_0.txt", "");
  folder_.write("work/l_skap_3.txt", "");
  folder_.write("work/i_lq_0.txt", "");
  // Folder and pattern are joined as they are, so the folder must end with its separator. The
  // third file has no "_skap_" in its name and stays.
  TextLineList::deleteFiles(folder_.path() + "\\work\\", "*_skap_*.txt");
  EXPECT_FALSE(folder_.exists("work/i_skap_0.txt"));
  EXPECT_FALSE(folder_.exists("work/l_skap_3.txt"));
  EXPECT_TRUE(folder_.exists("work/i_lq_0.txt"));
}

}  // namespace
}  // namespace common
