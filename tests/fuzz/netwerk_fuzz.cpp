// The network sub-driver's inputs: "netwerk.cfg" as any bytes, and the
// decoding of any reply a scale sends against the demo store's record
// definitions (every definition file of SKAP_1).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "subdrivers/network/record_codec.h"
#include "subdrivers/network/run_input.h"

namespace {

std::string scratchFile() {
  return std::filesystem::temp_directory_path().string() + "/kelvra-fuzz-netwerk-" +
         std::to_string(::getpid()) + ".cfg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string configuration = scratchFile();
  static const std::string definitions =
      std::string(KELVRA_SOURCE_DIR) + "/demo/store/subdrivers/net/protocol/SKAP_1/";
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::ofstream(configuration, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    network::ScaleTable scales;
    scales.read(configuration);
    return 0;
  }
  // A reply to a read of one of the record files.
  static const char* const kFiles[] = {"25", "26", "27", "28", "29", "2a"};
  std::string name = kFiles[data[0] / 2 % 6];
  network::RecordContext context{11, "11,\"R\",25,0", definitions + name + ".def",
                                 definitions + "multiline.def"};
  network::decodeRecord(context, bytes);
  return 0;
}
