#include "subdrivers/network/record_codec.h"

#include <gtest/gtest.h>

#include "subdrivers/network/field_splitter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace network {
namespace {

using testing_support::bytes;

// A protocol directory with a PLU record (25), a record of chained flags
// (27) and a multi-line text (26).
class RecordCodecTest : public ::testing::Test {
 protected:
  RecordCodecTest() {
    folder_.write("25.def",
                  "# PLU\r\n1,\"LEN\",7,2,,,,\r\n2,\"FLAGS\",3,1,,,,\r\n"
                  "3,\"PLU\",0,3,,\"1:999999\",3,\r\n4,\"NAME\",4,5,,,4,\r\n"
                  "5,\"PRICE\",0,2,\"2:1:0\",,5,\r\n");
    folder_.write("27.def",
                  "1,\"F1\",3,1,,,,\r\n2,\"F2\",3,1,\"1:1:2\",,,\r\n3,\"X\",4,2,\"2:1:0\",,4,\r\n");
    folder_.write("26.def", "1,\"KEY\",1,1,,,3,\r\n2,\"TEXT\",5,,,,4,\r\n");
    folder_.write("28.def", "1,\"F\",3,1,,,,\r\n2,\"T\",4,2,\"1:1:0\",,3,\r\n");
    folder_.write("29.def",
                  "1,\"KEY\",1,1,,,3,\r\n2,\"FA\",3,1,,,4,\r\n"
                  "3,\"FB\",3,2,\"2:1:7\",,5,\r\n");
    folder_.write("multiline.def", "26,,2,\"1:20\",\"2:10\"\r\n");
  }

  RecordContext context(int file, const std::string& line) const {
    char name[16];
    std::snprintf(name, sizeof name, "%x.def", file);
    return {4, line, folder_.file(name), folder_.file("multiline.def")};
  }
  RecordResult build(int file, const std::string& line) const {
    std::vector<std::string> fields;
    EXPECT_TRUE(splitFields(line, fields)) << line;
    return buildRecord(context(file, line), fields, file, 0);
  }

  testing_support::TempFolder folder_;
};

TEST_F(RecordCodecTest, BuildsRecordsFieldByField) {
  // PLU 123 (BCD, length 3), name AB (padded), price 5 present with its bit.
  RecordResult full = build(0x25, "4,\"W\",25,123,\"AB\",5");
  ASSERT_TRUE(full.ok) << full.error;
  EXPECT_EQ(full.value,
            bytes({0x00, 0x0D, 0x01, 0x00, 0x01, 0x23, 'A', 'B', ' ', ' ', ' ', 0x00, 0x05}));
  // Without a price the field and its bit stay out, and the length follows.
  RecordResult bare = build(0x25, "4,\"W\",25,123,\"AB\",");
  ASSERT_TRUE(bare.ok) << bare.error;
  EXPECT_EQ(bare.value, bytes({0x00, 0x0B, 0x00, 0x00, 0x01, 0x23, 'A', 'B', ' ', ' ', ' '}));
  // A present field switches on a chain of flags fields upwards.
  EXPECT_EQ(build(0x27, "4,\"W\",27,1,\"Q\"").value, bytes({0x04, 0x01, 'Q', ' '}));
  EXPECT_EQ(build(0x27, "4,\"W\",27,1,").value, bytes({0x00}));
  // A conditional flags field with a value of its own is there with its bit.
  EXPECT_EQ(build(0x29, "4,\"W\",29,1,,0").value, bytes({0x01, 0x80, 0x00, 0x00}));
  EXPECT_EQ(build(0x29, "4,\"W\",29,1,,").value, bytes({0x01, 0x00}));
  // Two text lines through multiline.def: the second cut at its maximum of 10.
  RecordResult text = build(0x26, "4,\"W\",26,1,\"LINE ONE\":\"LINE TWO IS LONGER\"");
  ASSERT_TRUE(text.ok) << text.error;
  EXPECT_EQ(text.value,
            bytes({0x01, 1, 8}) + "LINE ONE" + bytes({0x0D, 2, 10}) + "LINE TWO I" + bytes({0x0C}));
}

TEST_F(RecordCodecTest, BuildErrorsGiveTheirLines) {
  struct Case {
    int file;
    const char* line;
    std::string error;
  } cases[] = {
      {0x25, "4,\"W\",25,123,\"ABCDEF\",5", "\"EP5\",4,"},     // six characters in five
      {0x25, "4,\"W\",25,12A,\"AB\",5", "\"EP5\",4,"},         // not a decimal figure
      {0x25, "4,\"W\",25,123", "\"EP1\",4,"},                  // the line ends before the name
      {0x25, "4,\"W\",25,0,\"AB\",5", "\"EP2\",4,3,"},         // below the PLU's minimum of 1
      {0x26, "4,\"W\",26,1,\"A\":\"B\":\"C\"", "\"EP5\",4,"},  // three lines, two columns
      {0x30, "4,\"W\",30,1", "\"ED2\",4,\"" + std::string() + "DIR/30.def\","},
  };
  for (const Case& c : cases) {
    RecordResult result = build(c.file, c.line);
    EXPECT_FALSE(result.ok) << c.line;
    std::string expected = c.error;
    std::size_t dir = expected.find("DIR/");
    if (dir != std::string::npos) expected.replace(dir, 4, folder_.path() + "/");
    EXPECT_EQ(result.error, expected + c.line) << c.line;
  }
  folder_.write("31.def", "1,\"A\",0,2,,,3,\r\nbroken\r\n");
  EXPECT_EQ(build(0x31, "4,\"W\",31,1").error,
            "\"EP3\",4,\"" + folder_.file("31.def") + "\",2,4,\"W\",31,1");
}

TEST_F(RecordCodecTest, DecodesRecordsIntoOutputFields) {
  RecordContext plu = context(0x25, "4,\"R\",25,123");
  RecordResult full = decodeRecord(
      plu, bytes({0x00, 0x0D, 0x01, 0x00, 0x01, 0x23, 'A', 'B', ' ', ' ', ' ', 0x00, 0x05}));
  ASSERT_TRUE(full.ok) << full.error;
  EXPECT_EQ(full.value, "123,\"AB   \",5");  // leading zeros removed
  RecordResult bare =
      decodeRecord(plu, bytes({0x00, 0x0B, 0x00, 0x00, 0x01, 0x23, 'A', 'B', ' ', ' ', ' '}));
  EXPECT_EQ(bare.value, "123,\"AB   \",");  // an absent number shows nothing
  EXPECT_EQ(decodeRecord(context(0x28, "l"), bytes({0x00})).value, "\"\"");  // an absent text

  RecordResult longer = decodeRecord(
      plu, bytes({0x00, 0x0D, 0x01, 0x00, 0x01, 0x23, 'A', 'B', ' ', ' ', ' ', 0x00, 0x05, 0x99}));
  EXPECT_EQ(longer.error, "\"EP3\",4,\"" + folder_.file("25.def") + "\",5,4,\"R\",25,123");
  RecordResult shorter = decodeRecord(plu, bytes({0x00, 0x0D, 0x01}));
  EXPECT_FALSE(shorter.ok);
  EXPECT_EQ(decodeRecord(context(0x30, "l"), "x").error,
            "\"ED2\",4,\"" + folder_.file("30.def") + "\",,l");
  RecordResult text =
      decodeRecord(context(0x26, "l"), bytes({0x01, 1, 2, 'H', 'I', 0x0D, 2, 1, 'X', 0x0C}));
  EXPECT_EQ(text.value, "1,\"HI\":\"X\"");
}

}  // namespace
}  // namespace network
