#pragma once

#include <memory>
#include <vector>

#include "engine/protocol/configuration_rule.h"
#include "engine/protocol/protocol.h"

namespace engine {

/// The rules of a configuration generation definition (confgen.def): all in
/// section "CONFIG", no section headers, terminators not required.
class ConfigurationProtocol : public Protocol {
 public:
  /// Keeps every rule line that parses; never fails.
  bool read(const common::TextLineList& lines) override;
  const std::vector<std::unique_ptr<ConfigurationRule>>& rules() const { return rules_; }

 private:
  std::vector<std::unique_ptr<ConfigurationRule>> rules_;
};

}  // namespace engine
