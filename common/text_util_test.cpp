/*
 * Checks the number readers against tables of text and expected value, and the trimming and case
 * functions with single calls. The tables cover numbers followed by other text, text without
 * figures and values at or beyond the limits.
 */
#include "common/text_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace common {
namespace {

// The last two rows are the exact ends of the 32-bit range, which must be reached without being
// taken for overflow.
TEST(TextUtilTest, DecimalIntegers) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"42", 42},
      {"  -17", -17},
      {"+5", 5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"0x1F", 0},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDecimalInt(c.text), c.value) << c.text;
}

TEST(TextUtilTest, DecimalReals) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"100.5", 100.5}, {" -2.5e2x", -250.0}, {".5", 0.5},  {"7.", 7.0},
      {"1e", 1.0},      {"abc", 0.0},         {"inf", 0.0}, {"nan", 0.0},
      {"0x10", 0.0},    {"-", 0.0},           {".", 0.0},   {"1.7E308", 1.7e308},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDecimalReal(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(parseDecimalReal("1e999")));
}

TEST(TextUtilTest, TrimAndCase) {
  EXPECT_EQ(trimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(trimBlanks("   "), "");
  // The byte 0xE9 is no ASCII letter and must come back as it was.
  EXPECT_EQ(toUpperAscii("abZ9-\xe9"), "ABZ9-\xe9");
  EXPECT_EQ(toLowerAscii("ABz9"), "abz9");
}

}  // namespace
}  // namespace common
