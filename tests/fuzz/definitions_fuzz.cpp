// Definition files of every kind, with the macros of their rules
// compiled: any bytes read as a target, source, header, log or
// configuration definition end in a result, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/text_line_list.h"
#include "engine/protocol/configuration_protocol.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"

namespace {

std::unique_ptr<engine::Protocol> protocolOfKind(std::uint8_t kind) {
  switch (kind % 5) {
    case 0:
      return std::make_unique<engine::TargetProtocol>();
    case 1:
      return std::make_unique<engine::SourceProtocol>();
    case 2:
      return std::make_unique<engine::HeaderProtocol>();
    case 3:
      return std::make_unique<engine::LogProtocol>();
    default:
      return std::make_unique<engine::ConfigurationProtocol>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  common::TextLineList lines;
  common::TextLineList::splitLines(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), lines);
  std::unique_ptr<engine::Protocol> protocol = protocolOfKind(data[0]);
  protocol->setFileName("fuzz.def");
  protocol->read(lines);
  return 0;
}
