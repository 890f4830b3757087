#pragma once

#include "engine/base/run_log.h"
#include "engine/protocol/field_rule.h"

namespace engine {

/// A field of the header that starts every source line.
class HeaderRule : public FieldRule {
 public:
  /// Characters the last parse took from the line: the length of a fixed
  /// rule; the value's length + 1 (its terminator) for a variable rule,
  /// trimming and escapes not accounted for; -1 for an undefined length type.
  std::int32_t consumedLength() const;

 protected:
  int component() const override { return static_cast<int>(Component::HeaderRule); }
};

}  // namespace engine
