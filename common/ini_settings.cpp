/*
 * Turns settings lines into sections of pairs and looks values up in them. parse hands each line
 * to addLine, which can also be called line by line with another comment mark; current_ remembers
 * the last header, so the order of lines decides where an entry lands. Both lookups scan in
 * insertion order through findIn.
 */
#include "common/ini_settings.h"

#include "common/field_tokenizer.h"
#include "common/text_util.h"

namespace common {

void IniSettings::parse(const TextLineList& lines) {
  for (const TextLine& line : lines) addLine(line.text, ';');
}

IniSettings::LineKind IniSettings::addLine(std::string_view raw, char commentMark) {
  std::string_view line = trimBlanks(raw);
  if (line.empty() || line[0] == commentMark) return LineKind::Other;

  if (line[0] == '[') {
    size_t close = line.find(']', 1);
    // Searching from index 2 keeps "[]" from being a header, while "[a]" has its "]" there and
    // gives the name "A". A line refused here may still be an entry.
    if (line.find(']', 2) != std::string_view::npos) {
      current_ = toUpperAscii(trimBlanks(line.substr(1, close - 1)));
      haveCurrent_ = true;
      sections_.push_back(Section{current_, {}});
      return LineKind::SectionHeader;
    }
  }

  FieldTokenizer tokens(line, '=');
  std::string key;
  tokens.next(key);
  if (tokens.exhausted()) return LineKind::Other;  // no "=" outside quotes
  std::string value;
  tokens.next(value);
  if (!haveCurrent_) return LineKind::Entry;
  for (Section& section : sections_) {
    if (section.name == current_) {
      section.pairs.emplace_back(toUpperAscii(key), std::move(value));
      break;
    }
  }
  return LineKind::Entry;
}

// The pointer refers to a stored value; a later addLine or clear may leave it dangling.
const std::string* IniSettings::find(std::string_view key) const {
  std::string upper = toUpperAscii(key);
  for (const Section& section : sections_) {
    if (const std::string* found = findIn(section, upper)) return found;
  }
  return nullptr;
}

const std::string* IniSettings::value(std::string_view section, std::string_view key) const {
  for (const Section& candidate : sections_) {
    if (candidate.name != section) continue;
    if (const std::string* found = findIn(candidate, key)) return found;
  }
  return nullptr;
}

const std::string* IniSettings::findIn(const Section& section, std::string_view key) {
  for (const auto& [name, value] : section.pairs) {
    if (name == key) return &value;
  }
  return nullptr;
}

void IniSettings::clear() {
  sections_.clear();
  current_.clear();
  haveCurrent_ = false;
}

}  // namespace common
