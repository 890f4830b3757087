#pragma once

#include "engine/base/run_log.h"
#include "engine/protocol/field_rule.h"

namespace engine {

/// A field of a source line (back-office command or sub-driver answer).
class SourceRule : public FieldRule {
 protected:
  int component() const override { return static_cast<int>(Component::SourceRule); }
};

}  // namespace engine
