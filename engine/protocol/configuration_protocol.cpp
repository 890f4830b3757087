/*
 * Rebuilds the rule list from the given lines; the number advances only when a rule is kept, so
 * rejected lines leave no gaps.
 */
#include "engine/protocol/configuration_protocol.h"

namespace engine {

bool ConfigurationProtocol::read(const common::TextLineList& lines) {
  rules_.clear();
  if (lines.empty()) {
    debugLine(Component::ConfigurationProtocol, "no data lines available");
    return true;
  }
  const std::string section = "CONFIG";
  std::int32_t number = 0;
  for (const common::TextLine& line : lines) {
    if (appendRule(rules_, line, false, section, 0, number)) ++number;
  }
  return true;
}

}  // namespace engine
