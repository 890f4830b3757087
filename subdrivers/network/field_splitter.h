#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace network {

/// Splits a line of "netwerk.cfg", of a command file or of a record
/// definition into its fields, in order (a field's index is its position).
/// - An unquoted field is a run of hexadecimal figures and dots; blanks
///   between fields are ignored, and two runs separated by a blank are two
///   fields.
/// - A quoted field runs to the next double quote not preceded by a
///   backslash; a quote, colon, quote inside it joins the parts of a
///   multi-line text and does not end it. The value is the text between the
///   outer quotes, as it stands.
/// - Two commas in a row give an empty field; a line that ends in a comma or
///   a blank gets one more empty field.
/// False for any other character, a quote that would open a field at the
/// very end of the line, or a quoted field without its closing quote.
///
/// The character after a join is taken as text without looking at it, so
/// that a join can be followed by any character; a quote there closes the
/// field only where a closing quote can stand (the end of the line, a comma
/// or a blank follows): "A":"" is then a text whose last part is empty.
bool splitFields(std::string_view line, std::vector<std::string>& fields);

/// The value of a field of decimal figures only (at most nine), or nothing.
std::optional<int> decimalFigures(std::string_view text);

}  // namespace network
