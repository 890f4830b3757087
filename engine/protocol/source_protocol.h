#pragma once

#include "engine/protocol/protocol.h"
#include "engine/protocol/source_rule.h"

namespace engine {

/// The rules of a source definition: sections "[NAME, FORMAT]", default
/// section "SOURCE" with terminators required.
class SourceProtocol : public SectionedProtocol<SourceRule> {
 public:
  SourceProtocol() : SectionedProtocol({Component::SourceProtocol, "SOURCE", true, false}) {}
};

}  // namespace engine
