/*
 * Cuts a line at the separators outside quotes and cleans each piece. next() finds where a token
 * ends, unquoteToken() trims it and takes off its outer quotes, and decodeEscapes() runs last, so
 * a separator or quote that comes from an escape cannot split the token.
 */
#include "common/field_tokenizer.h"

#include "common/text_util.h"

namespace common {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

bool FieldTokenizer::next(std::string& token) {
  token.clear();
  // A position equal to the size still gives a token, the empty one after a final separator: "a;"
  // gives "a" and then "".
  if (position_ > line_.size()) return false;
  size_t quotes = 0;
  size_t end = position_;
  for (; end < line_.size(); ++end) {
    char c = line_[end];
    if (c == '"' && !(end > 0 && line_[end - 1] == '\\')) {
      ++quotes;
    } else if (c == separator_ && quotes % 2 == 0) {
      break;
    }
  }
  unquoteToken(line_.substr(position_, end - position_), token);
  // Steps over the separator, or to one past the size at the line's end, which is what exhausted()
  // looks for.
  position_ = end + 1;
  return true;
}

void unquoteToken(std::string_view raw, std::string& out) {
  std::string_view text = trimBlanks(raw);
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);
  // Tested for emptiness again, because a lone quote is already used up by the line above.
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  decodeEscapes(text, out);
}

void decodeEscapes(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Most fields hold no backslash: the text up to the next one is copied whole.
    size_t escape = text.find('\\', i);
    if (escape == std::string_view::npos) escape = text.size();
    out.append(text.substr(i, escape - i));
    i = escape;
    if (i >= text.size()) break;
    char c = text[i];
    if (i + 1 >= text.size()) {
      out.push_back(c);
      continue;
    }
    char code = text[i + 1];
    switch (code) {
      case '"':
      case '\\':
        out.push_back(code);
        ++i;
        break;
      case 'n':
        out.push_back('\n');
        ++i;
        break;
      case 'r':
        out.push_back('\r');
        ++i;
        break;
      case 'x':
        // For \x41 the byte is 4 * 16 + 1 = 65, "A". Moving on by 3, plus the loop's own step,
        // passes all four characters.
        if (i + 3 < text.size()) {
          out.push_back(static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3])));
          i += 3;
        } else {
          out.push_back(c);
        }
        break;
      default:
        out.push_back(c);  // the next character is copied on its own
        break;
    }
  }
}

}  // namespace common
