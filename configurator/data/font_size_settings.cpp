/*
 * Maps the 36 print settings of a scale type to keys in a settings file, and reads and writes them
 * as one array. keyOf() fixes which index belongs to which key, and read() and write() both go
 * through it. Neither applies the allowed range; firstOutOfRange() is there for callers to do so.
 */
#include "configurator/data/font_size_settings.h"

#include <charconv>

#include "platform/file_system.h"

namespace configurator {

namespace {

struct Group {
  std::size_t count;
  const char* section;
  const char* word;
  int fallback;
};

// The counts must add up to kCount. Their order sets the indices: 0 to 11, 12 to 17, 18 to 29 and
// 30 to 35.
constexpr std::array<Group, 4> kGroups = {{
    {12, "FontSize", "IngrFontSize", 2},
    {6, "FontSize", "PLUFontSize", 2},
    {12, "LineWidth", "IngrLineWidth", 20},
    {6, "LineWidth", "PLULineWidth", 20},
}};

}  // namespace

// Takes off each group's count until the index falls inside one. Index 20 becomes 8, then 2, which
// is the third "IngrLineWidth" key. An index past the last group gives an empty key.
FontSizeSettings::Key FontSizeSettings::keyOf(std::string_view typeName, std::size_t index) {
  for (const Group& group : kGroups) {
    if (index < group.count) {
      return {group.section, std::string(typeName) + group.word + std::to_string(index + 1),
              group.fallback};
    }
    index -= group.count;
  }
  return {};
}

FontSizeSettings::Values FontSizeSettings::read(const common::ProfileFile& settings,
                                                std::string_view typeName) {
  Values values{};
  for (std::size_t i = 0; i < kCount; ++i) {
    Key key = keyOf(typeName, i);
    values[i] = profileInteger(settings.value(key.section, key.name), key.fallback);
  }
  return values;
}

bool FontSizeSettings::write(const std::string& path, std::string_view typeName,
                             const Values& values) {
  common::ProfileFile settings;
  if (!platform::fileExists(path) || !settings.load(path)) return false;
  for (std::size_t i = 0; i < kCount; ++i) {
    Key key = keyOf(typeName, i);
    settings.setValue(key.section, key.name, std::to_string(values[i]));
  }
  return settings.save(path);
}

std::optional<std::size_t> FontSizeSettings::firstOutOfRange(const Values& values) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (values[i] < kLowest || values[i] > kHighest) return i;
  }
  return std::nullopt;
}

int profileInteger(const std::optional<std::string>& value, int fallback) {
  if (!value) return fallback;
  int number = 0;
  const char* first = value->data();
  if (*first == '+') ++first;
  // from_chars takes "-" but not "+", hence the skip above. Without figures, or with a number too
  // large for an int, it leaves `number` at 0.
  std::from_chars(first, value->data() + value->size(), number);
  return number;
}

}  // namespace configurator
