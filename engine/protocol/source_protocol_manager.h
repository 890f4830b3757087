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
  void nameAndPath(const DataRecord& record, std::string& name, std::string& path) const override {
    if (context_.direction == 1) {
      name = record.dataType();
      path = ".\\protocol\\" + context_.callerMode + "\\" + name;
    } else {
      name = context_.subDriverTag + "\\";
      name += record.dataType();
      path = ".\\protocol\\" + name;
    }
  }
  Component component() const override { return Component::SourceProtocolManager; }
  const char* kind() const override { return "source"; }
};

}  // namespace engine
