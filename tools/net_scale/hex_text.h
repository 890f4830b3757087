#pragma once

#include <string>
#include <string_view>

namespace net_scale {

/// Turns hexadecimal figures (either case; blanks and tabs between them are
/// ignored) into bytes appended to `bytes`. False when a character is
/// neither a figure nor a blank, or the figures do not pair up.
bool parseHex(std::string_view text, std::string& bytes);

/// The bytes as uppercase figure pairs with one blank between: "F0 25 00".
std::string hexBytes(std::string_view bytes);

}  // namespace net_scale
