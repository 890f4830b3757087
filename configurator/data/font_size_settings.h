#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/profile_file.h"

namespace configurator {

/// The print settings of one scale type that the engine reads from its
/// settings file: 12 ingredient font sizes, 6 PLU font sizes, 12 ingredient
/// line widths and 6 PLU line widths, in that order. Keys are the type's
/// name followed by the key word and the number ("T1IngrFontSize3").
class FontSizeSettings {
 public:
  static constexpr std::size_t kCount = 36;
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 99;
  using Values = std::array<int, kCount>;

  struct Key {
    std::string section;
    std::string name;
    int fallback;  ///< when the file lacks the key: 2 for sizes, 20 for widths
  };
  /// The key of value `index` (0 to 35) for the type `typeName`.
  static Key keyOf(std::string_view typeName, std::size_t index);

  /// The type's values from `settings`.
  static Values read(const common::ProfileFile& settings, std::string_view typeName);
  /// Writes the type's values into the file at `path`, keeping everything
  /// else in it. False when the file does not exist or cannot be written.
  static bool write(const std::string& path, std::string_view typeName, const Values& values);
  /// The index of the first value outside kLowest to kHighest.
  static std::optional<std::size_t> firstOutOfRange(const Values& values);
};

/// A settings value read as the old platform's private-profile integer
/// read did: `fallback` when missing, the leading (signed) figures of the
/// text otherwise, 0 when it starts with none.
int profileInteger(const std::optional<std::string>& value, int fallback);

}  // namespace configurator
