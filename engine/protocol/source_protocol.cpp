/*
 * Walks the rules in file order and picks those of one section, to parse a line or to look up a
 * key.
 */
#include "engine/protocol/source_protocol.h"

namespace engine {

bool SourceProtocol::parseLine(common::TextLineRef line, std::string_view section) {
  // Shared by the rules of the section, so each field starts where the previous ones left off.
  std::int32_t position = 0;
  for (const auto& rule : rules_) {
    if (rule->sameSection(section) && !rule->parseField(line.text, position)) return false;
  }
  return true;
}

const SourceRule* SourceProtocol::findRule(std::string_view section, std::string_view key) const {
  for (const auto& rule : rules_) {
    if (rule->sameSection(section) && rule->sameKey(key)) return rule.get();
  }
  return nullptr;
}

}  // namespace engine
