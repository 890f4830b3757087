/*
 * Pins the byte layouts of the field codec with literal values, in both directions. The first test
 * packs text into bytes, where a value that does not fit its type or length comes back as
 * std::nullopt, and the second turns bytes into display text. The third finds where a segmented
 * field ends from its own length bytes. The tests share no state.
 */
#include "subdrivers/network/field_codec.h"

#include <gtest/gtest.h>

#include "tests/support/text_lines.h"

namespace network {
namespace {

using testing_support::bytes;

TEST(FieldCodecTest, PacksValuesByType) {
  // Figures go two to a byte, padded with zeros on the left: 123 in three bytes becomes 00 01 23.
  EXPECT_EQ(packFigures("123", true, 3), bytes({0x00, 0x01, 0x23}));
  EXPECT_EQ(packFigures("1A3", false, 2), bytes({0x01, 0xA3}));
  EXPECT_EQ(packFigures("1A", true, 2), std::nullopt);     // not a decimal figure
  EXPECT_EQ(packFigures("12345", true, 2), std::nullopt);  // three bytes in two
  EXPECT_EQ(packFigures("ff", false, std::nullopt), bytes({0xFF}));
  EXPECT_EQ(packText("AB", 5), "AB   ");
  EXPECT_EQ(packText("ABCDEF", 5), std::nullopt);
  EXPECT_EQ(packCounted("ABC"), bytes({3, 'A', 'B', 'C'}));
  EXPECT_EQ(packCounted(std::string(256, 'x')), std::nullopt);

  // Each segment is two hex figures of attribute, two of length, the text, then 0D before another
  // segment or 0C at the end.
  EXPECT_EQ(packAttributeText("0105HELLO0D0203ABC0C"),
            bytes({1, 5, 'H', 'E', 'L', 'L', 'O', 0x0D, 2, 3, 'A', 'B', 'C', 0x0C}));
  EXPECT_EQ(packAttributeText(""), bytes({0, 0, 0x0C}));
  // In the second value the length 05 takes "HEL0C" as text, which leaves no terminator.
  for (const char* wrong : {"0105HELLO", "0105HEL0C", "0105HELLO0E", "0105HELLO0CXX", "zz"}) {
    EXPECT_EQ(packAttributeText(wrong), std::nullopt) << wrong;
  }
  // Values count, not byte lengths: 01 00 is 256 and beats 255, while leading zero bytes change
  // nothing.
  EXPECT_EQ(compareNumbers(bytes({0x01, 0x00}), bytes({0xFF})), 1);
  EXPECT_EQ(compareNumbers(bytes({0x00, 0x05}), bytes({0x05})), 0);
  EXPECT_EQ(compareNumbers(bytes({0x04}), bytes({0x00, 0x05})), -1);
}

TEST(FieldCodecTest, ShowsBytesByType) {
  EXPECT_EQ(showFigures(bytes({0x00, 0x01, 0x23})), "000123");
  EXPECT_EQ(showFigures(bytes({0x1A})), "1?");
  EXPECT_EQ(showFigures(bytes({0xFF})), "100");
  EXPECT_EQ(showHex(bytes({0x0A, 0xFF})), "0AFF");
  EXPECT_EQ(showText(bytes({'A', 0x00, 0x07, 'B'})), "\"A ?B\"");
  std::string twoLines = bytes({1, 2, 'H', 'I', 0x0D, 2, 3, 'Y', 'O', 'U', 0x0C});
  EXPECT_EQ(showSegments(twoLines), "\"HI\":\"YOU\"");
  EXPECT_EQ(showAttributeText(twoLines), "\"0102HI0D0203YOU0C\"");
  EXPECT_EQ(showAttributeText(bytes({0, 0, 0x0C})), "\"00000C\"");
  EXPECT_EQ(showCounted(bytes({2, 'O', 'K'})), "\"OK\"");
}

TEST(FieldCodecTest, VariableSegmentedFieldsEndAtTheirFormFeed) {
  // A 0C in a length byte does not end the field; the one after the text does.
  std::string field =
      bytes({1, 0x0C, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0x0C, 0x99});
  // Two leading bytes, twelve of text and the 0C make 15; the 99 lies beyond the field.
  EXPECT_EQ(segmentedLength(field, 0), 15u);
  EXPECT_EQ(segmentedLength(bytes({1, 2, 'A', 'B'}), 0), std::nullopt);
}

}  // namespace
}  // namespace network
