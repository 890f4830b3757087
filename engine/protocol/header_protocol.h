#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/ini_settings.h"
#include "engine/protocol/header_rule.h"
#include "engine/protocol/protocol.h"

namespace engine {

/// The header that starts every source line: its rules (all in section
/// "HEADER", number 0) followed by the header table, the DATATYPE, CMD and
/// MAP lookups of the pre-translator.
class HeaderProtocol : public Protocol {
 public:
  /// Reads rules until the first line the table takes (a "[SECTION]" line
  /// or a key=value entry); later rule lines are ignored without a report.
  /// Rules need terminators. Never fails.
  bool read(const common::TextLineList& lines) override;

  /// Parses all header rules left to right from position 0; false at the
  /// first field that fails.
  bool parseLine(common::TextLineRef line);
  /// The first rule with `key` (upper case), or nullptr.
  const HeaderRule* findRule(std::string_view key) const;
  /// Splits `line` after the characters the header rules consumed at the
  /// last parse. False when any rule's consumed length is undefined, the
  /// line is empty, nothing was consumed, or nothing is left for the data.
  /// Both parts carry the line's number.
  bool split(const common::TextLine& line, common::TextLine& header, common::TextLine& data) const;
  /// Where split() would cut `line`: the length of the header part, or 0
  /// when it would fail.
  std::size_t splitPoint(std::string_view line) const;
  /// The value of `key` in the first table section named `section` that
  /// holds it (exact comparisons), or nullptr.
  const std::string* tableValue(std::string_view section, std::string_view key) const {
    return table_.value(section, key);
  }

  const std::vector<std::unique_ptr<HeaderRule>>& rules() const { return rules_; }
  /// The tables (DATATYPE, CMD, MAP, ...) as read.
  const common::IniSettings& table() const { return table_; }

 private:
  std::vector<std::unique_ptr<HeaderRule>> rules_;
  common::IniSettings table_;
};

}  // namespace engine
