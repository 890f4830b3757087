/*
 * Keeps settings in the order they were added and reads them back as whole text, first word or
 * leading integer, all through one linear lookup, so that the readings agree on which of several
 * equal names counts.
 */
#include "subdrivers/serial/com/settings_table.h"

namespace serial {

namespace {

constexpr std::size_t kNameLength = 31;
constexpr std::size_t kValueLength = 63;

}  // namespace

bool SettingsTable::add(std::string_view name, std::string_view value) {
  if (entries_.size() >= kMaximumEntries) return false;
  // Cutting happens here and not in find, so a name of 32 characters is stored as 31 and is then
  // found only under those 31.
  entries_.emplace_back(std::string(name.substr(0, kNameLength)),
                        std::string(value.substr(0, kValueLength)));
  return true;
}

const std::string* SettingsTable::find(std::string_view name) const {
  for (const auto& [entryName, value] : entries_) {
    // The pointer refers into the vector, so a later add can reallocate and leave it dangling.
    if (entryName == name) return &value;
  }
  return nullptr;
}

std::optional<std::string> SettingsTable::word(std::string_view name) const {
  const std::string* value = find(name);
  if (value == nullptr) return std::nullopt;
  std::size_t start = value->find_first_not_of(" \t");
  if (start == std::string::npos) return std::nullopt;
  std::size_t end = value->find_first_of(" \t", start);
  return value->substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<long> SettingsTable::integer(std::string_view name) const {
  const std::string* value = find(name);
  if (value == nullptr) return std::nullopt;
  return leadingNumber(*value);
}

std::optional<long> leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  long number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Nine digits fit a 32-bit long; further digits are passed over, so "1234567890" gives
    // 123456789.
    if (number < 100000000) number = number * 10 + (text[i] - '0');
  }
  return negative ? -number : number;
}

}  // namespace serial
