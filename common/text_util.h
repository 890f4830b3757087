#pragma once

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
