/*
 * Walks the rules of one section with a single cursor per protocol, so two walks cannot be
 * interleaved.
 */
#include "engine/protocol/log_protocol.h"

namespace engine {

LogRule* LogProtocol::firstRule(std::int32_t section) {
  next_ = 0;
  return nextRule(section);
}

LogRule* LogProtocol::nextRule(std::int32_t section) {
  while (next_ < rules_.size()) {
    LogRule& rule = *rules_[next_++];
    if (rule.sameSectionNumber(section)) return &rule;
  }
  return nullptr;
}

}  // namespace engine
