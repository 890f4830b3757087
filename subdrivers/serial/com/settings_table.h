#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

/// The settings of a run: an ordered table of at most 50 name/value pairs
/// (names up to 31 characters, values up to 63; longer ones are cut). A
/// lookup takes the first entry with exactly the name, so an earlier entry
/// wins over a later one.
class SettingsTable {
 public:
  static constexpr std::size_t kMaximumEntries = 50;

  /// Appends an entry; false, with nothing added, when the table is full.
  bool add(std::string_view name, std::string_view value);
  const std::string* find(std::string_view name) const;
  /// The value's first blank-delimited word; nothing when the entry is
  /// missing or its value holds no word.
  std::optional<std::string> word(std::string_view name) const;
  /// The decimal integer the value starts with; nothing when the entry is
  /// missing or the value does not start with a number.
  std::optional<long> integer(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

/// The decimal number at the start of `text` (after blanks, with a sign) or
/// nothing, as the old platform's atoi-like readings took it.
std::optional<long> leadingNumber(std::string_view text);

}  // namespace serial
