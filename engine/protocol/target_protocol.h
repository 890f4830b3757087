#pragma once

#include "engine/protocol/protocol.h"
#include "engine/protocol/target_rule.h"

namespace engine {

/// The rules of a target definition: sections "[NAME, FORMAT]", default
/// section "TARGET" without terminators required. Its rules know it.
class TargetProtocol : public SectionedProtocol<TargetRule> {
 public:
  TargetProtocol() : SectionedProtocol({Component::TargetProtocol, "TARGET", false, false}) {}

 protected:
  void adopt(TargetRule& rule) override { rule.setProtocol(this); }
};

}  // namespace engine
