#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

/// `text` without blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);
/// a-z become A-Z; every other byte stays.
std::string toUpperAscii(std::string_view text);
/// A-Z become a-z; every other byte stays.
std::string toLowerAscii(std::string_view text);

}  // namespace common

namespace common {

/// The leading decimal integer of `text` (blanks before it and a sign
/// allowed); text that does not begin like a number reads as 0, and values
/// beyond the 32-bit range stop at its ends.
std::int32_t parseDecimalInt(std::string_view text);

/// The leading decimal real number of `text` (blanks, a sign, figures, a
/// fraction and an exponent); other text reads as 0. Only decimal text
/// counts: "inf", "nan" and hexadecimal forms read as 0.
double parseDecimalReal(std::string_view text);

}  // namespace common
