/*
 * Moves a single cursor over the rules of all sections, so one protocol can serve only one
 * iteration at a time.
 */
#include "engine/protocol/target_protocol.h"

namespace engine {

const TargetRule* TargetProtocol::firstRule(std::string_view section) {
  next_ = 0;
  return nextRule(section);
}

const TargetRule* TargetProtocol::nextRule(std::string_view section) {
  while (next_ < rules_.size()) {
    // The cursor advances before the tests, so a skipped rule is not met again.
    const TargetRule& rule = *rules_[next_++];
    if (skipCount_ > 0) {
      --skipCount_;
      continue;
    }
    if (rule.sameSection(section)) return &rule;
  }
  return nullptr;
}

}  // namespace engine
