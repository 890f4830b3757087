// The two serial line protocols' receive side: any bytes a scale sends
// are cut into a frame, parsed and classed into one of the protocol's
// reply classes, and a class always has a handler cell to look up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "subdrivers/serial/com/serial_log.h"
#include "subdrivers/serial/lq30/lq30_protocol.h"
#include "subdrivers/serial/skap/skap_protocol.h"

namespace {

void receive(serial::LineProtocol& protocol, std::string_view bytes) {
  serial::SerialLog log(protocol.traits());  // never created: writes nothing
  // The receive loop asks after every byte whether the frame is complete.
  std::size_t end = 0;
  while (end < bytes.size() && !protocol.frameEnds(bytes.substr(0, end + 1))) ++end;
  std::string_view frame = bytes.substr(0, end + 1);
  std::string content;
  serial::ReceiveStatus status = protocol.parse(frame, content, log);
  int replyClass = protocol.classOf(status, content, log);
  if (replyClass < 0 || replyClass > 64) std::abort();
  for (int mode : {0, 1}) protocol.cell(replyClass, mode);
  protocol.classOf(serial::ReceiveStatus::TimeOut, content, log);
  protocol.classOf(serial::ReceiveStatus::Break, content, log);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    serial::Lq30Protocol lq30;
    receive(lq30, bytes);
  } else {
    serial::SkapProtocol skap;
    receive(skap, bytes);
  }
  return 0;
}
