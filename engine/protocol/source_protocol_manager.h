#pragma once

#include "engine/protocol/protocol_manager.h"
#include "engine/protocol/source_protocol.h"

namespace engine {

/// The source definitions of a translation. In the back-office->sub-driver
/// direction a data type d is read from ".\protocol\<caller mode>\d" and
/// named d; in the other direction from ".\protocol\<tag>\d", named "<tag>\d".
class SourceProtocolManager : public ProtocolManager<SourceProtocol> {
 public:
  using ProtocolManager::ProtocolManager;

 protected:
  std::string nameOf(const DataRecord& record) const override {
    std::string name;
    if (context_.direction != 1) {
      name = context_.subDriverTag;
      name += '\\';
    }
    name += record.dataType();
    return name;
  }
  std::string pathOf(const std::string& name) const override {
    return context_.direction == 1 ? ".\\protocol\\" + context_.callerMode + "\\" + name
                                   : ".\\protocol\\" + name;
  }
  Component component() const override { return Component::SourceProtocolManager; }
  const char* kind() const override { return "source"; }
};

}  // namespace engine
