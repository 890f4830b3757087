#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plugins {

constexpr char kUnitSeparator = '\x1f';

/// Rebuilds a tagged record (fields separated by the unit separator) of
/// kind `kind` ("0404", "0406", "0407" or "0490") with its fixed fields in
/// their fixed order: each taken from where its two-letter tag first occurs
/// in the line, or defaulted; other fields are dropped. Every field of the
/// result, kind and key included, is followed by a unit separator; no
/// record end is added. Nothing when the line's first field is not `kind`
/// (or `kind` is none of the four).
std::optional<std::string> rebuildTaggedRecord(std::string_view line, std::string_view kind);

}  // namespace plugins
