#pragma once

#include <string_view>

#include "engine/protocol/protocol.h"
#include "engine/protocol/source_rule.h"

namespace engine {

/// The rules of a source definition: sections "[NAME, FORMAT]" named after
/// commands, default section "SOURCE" with terminators required.
class SourceProtocol : public SectionedProtocol<SourceRule> {
 public:
  SourceProtocol() : SectionedProtocol({Component::SourceProtocol, "SOURCE", true, false}) {}

  /// Parses `line` with the rules of `section`, left to right from position
  /// 0; false at the first field that fails. A section without rules parses
  /// any line and sets no values.
  bool parseLine(common::TextLineRef line, std::string_view section);
  /// The first rule, in file order, of `section` with `key`; nullptr if none.
  const SourceRule* findRule(std::string_view section, std::string_view key) const;
};

}  // namespace engine
