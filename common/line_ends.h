#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

/// Where a file stops being what every reader of the store's files needs:
/// lines that end in CR LF, the last one included. An editor of another
/// platform leaves LF alone (or CR alone) at the ends of its lines, and
/// often no line end after the last one; the readers then take a part of
/// the file only.
struct LineEndFault {
  enum class Kind {
    LfAlone,    ///< a line ends in LF without a CR before it
    NoLineEnd,  ///< bytes follow the last CR LF (CR alone ends no line)
  };
  Kind kind;
  std::int32_t line;  ///< 1-based, counted in CR LF lines
};

/// The first such place in `bytes`, or nothing when every line ends in
/// CR LF (an empty file included).
std::optional<LineEndFault> firstLineEndFault(std::string_view bytes);

}  // namespace common
