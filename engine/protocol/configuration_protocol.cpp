#include "engine/protocol/configuration_protocol.h"

namespace engine {

bool ConfigurationProtocol::read(const common::TextLineList& lines) {
  rules_.clear();
  if (lines.empty()) {
    debugLine(Component::ConfigurationProtocol, "no data lines available");
    return true;
  }
  std::int32_t number = 0;
  for (const common::TextLine& line : lines) {
    auto rule = std::make_unique<ConfigurationRule>();
    if (!rule->parse(line, false)) continue;
    rule->setSection("CONFIG");
    rule->setSectionNumber(0);
    rule->setNumber(number++);
    rules_.push_back(std::move(rule));
  }
  return true;
}

}  // namespace engine
