#pragma once

#include "engine/protocol/protocol_manager.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

/// The target definitions of a translation. In the back-office->sub-driver
/// direction a record of sub-driver s and data type d is written with
/// ".\protocol\s\d", named "s\d"; in the other direction with
/// ".\protocol\<caller mode>\d", named d.
class TargetProtocolManager : public ProtocolManager<TargetProtocol> {
 public:
  using ProtocolManager::ProtocolManager;

 protected:
  std::string nameOf(const DataRecord& record) const override {
    std::string name;
    if (context_.direction == 1) {
      name = record.subDriver();
      name += '\\';
    }
    name += record.dataType();
    return name;
  }
  std::string pathOf(const std::string& name) const override {
    return context_.direction == 1 ? ".\\protocol\\" + name
                                   : ".\\protocol\\" + context_.callerMode + "\\" + name;
  }
  Component component() const override { return Component::TargetProtocolManager; }
  const char* kind() const override { return "target"; }
};

}  // namespace engine
