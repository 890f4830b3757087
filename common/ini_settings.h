#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_line_list.h"

namespace common {

/// Sections of key/value pairs, as read from "vexo.ini" and from the tables
/// of a header definition. Section names and keys are stored in upper case;
/// a key may occur more than once and the first pair added is the one found.
class IniSettings {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
  };

  enum class LineKind {
    Other,          ///< neither a section header nor an entry
    SectionHeader,  ///< "[" name "]": a new section, now the current one
    Entry,          ///< key=value, added to the first section of the current name
  };

  /// Parses the lines of a settings file (";" starts a comment line).
  void parse(const TextLineList& lines);

  /// Takes one line: trimmed, a line whose first character is `commentMark`
  /// counts as empty. A header is a line that begins with "[" and holds a
  /// "]" after its second character. An entry holds "=" outside double
  /// quotes: the key runs up to it, the value up to the next such "=" or
  /// the end, both unquoted and decoded as tokens are. Entries before the
  /// first header are dropped (but still count as entries).
  LineKind addLine(std::string_view line, char commentMark);

  /// The value of `key` (converted to upper case) in the first section, in
  /// file order, that holds it; nullptr when no section does.
  const std::string* find(std::string_view key) const;
  /// The value of the first pair with exactly `key` in the first section
  /// named exactly `section` that holds it; nullptr when there is none.
  const std::string* value(std::string_view section, std::string_view key) const;

  const std::vector<Section>& sections() const { return sections_; }
  void clear();

 private:
  static const std::string* findIn(const Section& section, std::string_view key);

  std::vector<Section> sections_;
  std::string current_;
  bool haveCurrent_ = false;
};

}  // namespace common
