#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

/// Splits a line into tokens at a separator that lies outside double
/// quotes. A double quote counts as a quote only when the character before
/// it is not a backslash. Each token is trimmed of blanks and tabs, loses
/// one leading and one trailing double quote, and has its escapes decoded
/// (see decodeEscapes). A line that ends with a separator has one more,
/// empty, token; an empty line has one empty token.
///
/// The tokenizer views `line`, which must outlive it.
class FieldTokenizer {
 public:
  FieldTokenizer(std::string_view line, char separator) : line_(line), separator_(separator) {}

  /// Puts the next token into `token` (its buffer is reused). False, leaving
  /// `token` empty, when the position lies beyond the end of the line: that
  /// is how a missing token shows.
  bool next(std::string& token);
  /// True after a token that ran to the end of the line without a separator.
  bool exhausted() const { return position_ > line_.size(); }

 private:
  std::string_view line_;
  char separator_;
  std::size_t position_ = 0;
};

/// Appends `text` to `out` with its escapes decoded: \" gives ", \\ gives \,
/// \n gives LF, \r gives CR, \x and two characters give the byte those two
/// spell in hexadecimal (a character that is no hexadecimal figure counts
/// as 0; without two characters after it the \x stays as it is). A
/// backslash before any other character is kept.
void decodeEscapes(std::string_view text, std::string& out);

/// Trims `raw`, removes one leading and one trailing double quote and
/// decodes the escapes, as the tokenizer does with each token.
void unquoteToken(std::string_view raw, std::string& out);

}  // namespace common
