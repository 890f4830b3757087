// The network sub-driver's command lines as the engine writes them: any
// line is split, given its definition file from the demo store's record
// definitions (SKAP_1) and built into a request, which ends in the request
// bytes or an error line, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "subdrivers/network/field_splitter.h"
#include "subdrivers/network/record_codec.h"
#include "subdrivers/network/request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string definitions =
      std::string(KELVRA_SOURCE_DIR) + "/demo/store/subdrivers/net/protocol/SKAP_1/";
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  if (!network::splitFields(line, fields)) return 0;
  std::optional<int> fileNumber = network::definitionFileNumber(fields);
  if (!fileNumber) return 0;
  char name[16];
  std::snprintf(name, sizeof name, "%x", *fileNumber);
  network::RecordContext context{11, std::string(line), definitions + name + ".def",
                                 definitions + "multiline.def"};
  network::buildRequest(context, fields, *fileNumber);
  return 0;
}
