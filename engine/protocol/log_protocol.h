#pragma once

#include "engine/protocol/log_rule.h"
#include "engine/protocol/protocol.h"

namespace engine {

/// The rules of a sub-driver's log definition: one section "[NAME]" per
/// outcome, default section "LOG", terminators required everywhere.
class LogProtocol : public SectionedProtocol<LogRule> {
 public:
  LogProtocol() : SectionedProtocol({Component::LogProtocol, "LOG", true, true}) {}
};

}  // namespace engine
