#include "common/field_tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace common {
namespace {

std::vector<std::string> tokensOf(std::string_view line, char separator = ',') {
  FieldTokenizer tokenizer(line, separator);
  std::vector<std::string> tokens;
  std::string token;
  while (tokenizer.next(token)) tokens.push_back(token);
  return tokens;
}

TEST(FieldTokenizerTest, SplitsOutsideQuotes) {
  using Tokens = std::vector<std::string>;
  struct Case {
    const char* line;
    Tokens tokens;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {",,", {"", "", ""}},
      {"  a \t, b ", {"a", "b"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\" padded \"", {" padded "}},
      {"\"\",x", {"", "x"}},
      {"\"#note\"", {"#note"}},
      // An escaped quote does not open a quoted part; as the token's last
      // character it is still removed like any trailing quote.
      {"a\\\",b", {"a\\", "b"}},
      {"a\\\"c,b", {"a\"c", "b"}},
      {"\"say \\\"hi, there\\\"\",z", {"say \"hi, there\"", "z"}},
      // Only one leading and one trailing quote are removed.
      {"\"\"x\"\"", {"\"x\""}},
      {"\"open,b", {"open,b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokensOf(c.line), c.tokens) << c.line;
}

TEST(FieldTokenizerTest, MissingTokenShowsAsFalse) {
  FieldTokenizer tokenizer("a,b", ',');
  std::string token;
  EXPECT_TRUE(tokenizer.next(token));
  EXPECT_FALSE(tokenizer.exhausted());
  EXPECT_TRUE(tokenizer.next(token));
  EXPECT_TRUE(tokenizer.exhausted());
  EXPECT_FALSE(tokenizer.next(token));
  EXPECT_EQ(token, "");
}

TEST(FieldTokenizerTest, DecodesEscapes) {
  struct Case {
    std::string text;
    std::string decoded;
  } cases[] = {
      {"a\\\"b", "a\"b"},
      {"a\\\\b", "a\\b"},
      {"\\n\\r", "\n\r"},
      {"\\x41\\x6a", "Aj"},
      {"\\x4G", std::string("\x40", 1)},  // a non-figure counts as 0
      {"\\xZZ", std::string("\0", 1)},
      {"\\x4", "\\x4"},      // too short: kept
      {"\\t\\q", "\\t\\q"},  // other escapes are kept
      {"end\\", "end\\"},
  };
  for (const Case& c : cases) {
    std::string out;
    decodeEscapes(c.text, out);
    EXPECT_EQ(out, c.decoded) << c.text;
  }
}

}  // namespace
}  // namespace common
