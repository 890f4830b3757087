#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/protocol/log_rule.h"
#include "engine/protocol/protocol.h"

namespace engine {

/// The rules of a sub-driver's log definition: one section "[NAME]" per
/// outcome (SOK, SMEM, SNOS, EXCLUDE), found by number from 0; default
/// section "LOG" (number -1); terminators required everywhere.
class LogProtocol : public SectionedProtocol<LogRule> {
 public:
  LogProtocol() : SectionedProtocol({Component::LogProtocol, "LOG", true, true}) {}

  /// The first rule of section number `section`, or nullptr.
  LogRule* firstRule(std::int32_t section);
  /// The next rule of section number `section` after the cursor, or nullptr.
  LogRule* nextRule(std::int32_t section);

 private:
  std::size_t next_ = 0;
};

}  // namespace engine
