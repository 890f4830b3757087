#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace network {

// How the values of a record's fields become bytes and the bytes text.
// Bytes are held in std::string; numbers are big-endian.

/// Type 0 (decimal figures) or 1 and 2 (hexadecimal figures): two figures
/// a byte, an odd count putting the first figure alone in the first byte,
/// zero bytes in front up to `length`. Nothing for a figure the type does
/// not allow, or more bytes than `length`.
std::optional<std::string> packFigures(std::string_view value, bool decimal,
                                       std::optional<int> length);
/// Type 4: the characters, blanks added up to `length`; nothing when longer.
std::optional<std::string> packText(std::string_view value, std::optional<int> length);
/// Type 6: segments of attribute (2 hexadecimal figures), length (2), that
/// many characters and 0D (another follows) or 0C (the last); the empty
/// value is the empty text 00 00 0C. Nothing for anything else.
std::optional<std::string> packAttributeText(std::string_view value);
/// Type 8: a length byte and the characters; nothing beyond 255 characters.
std::optional<std::string> packCounted(std::string_view value);
/// Compares two packed numbers as unsigned big-endian numbers, the shorter
/// taken as padded with zero bytes in front: -1, 0 or 1.
int compareNumbers(std::string_view a, std::string_view b);

/// Type 0 shown: two decimal figures a byte, "?" for a half above 9; the
/// single byte FF shows "100".
std::string showFigures(std::string_view bytes);
/// Types 1, 2, 3 and 7 shown: two uppercase hexadecimal figures a byte.
std::string showHex(std::string_view bytes);
/// Type 4 shown: the characters between double quotes, 00 as a blank and
/// 01 to 1F as "?".
std::string showText(std::string_view bytes);
/// Type 5 shown: each segment's text between double quotes, joined by ":".
std::string showSegments(std::string_view bytes);
/// Type 6 shown: between double quotes, per segment its attribute and
/// length in hexadecimal and its text, "0D" between segments and "0C" after
/// the last where the record has it.
std::string showAttributeText(std::string_view bytes);
/// Type 8 shown: the characters after the length byte between double quotes.
std::string showCounted(std::string_view bytes);

/// The length of a variable type-5 or type-6 field starting at `start`:
/// up to and with the first 0C that does not stand where a segment's length
/// byte does (the field's second byte, or the second after a 0D); nothing
/// when the bytes end first.
std::optional<std::size_t> segmentedLength(std::string_view bytes, std::size_t start);

}  // namespace network
