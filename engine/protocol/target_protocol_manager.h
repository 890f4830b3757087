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
  void nameAndPath(const DataRecord& record, std::string& name, std::string& path) const override {
    if (context_.direction == 1) {
      name = record.subDriver();
      name += '\\';
      name += record.dataType();
      path = ".\\protocol\\" + name;
    } else {
      name = record.dataType();
      path = ".\\protocol\\" + context_.callerMode + "\\" + name;
    }
  }
  Component component() const override { return Component::TargetProtocolManager; }
  const char* kind() const override { return "target"; }
};

}  // namespace engine
