// The network sub-driver's command lines: splitting any line and reading
// any text as figures stays within its results.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "subdrivers/network/field_splitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  network::splitFields(line, fields);
  for (const std::string& field : fields) network::decimalFigures(field);
  return 0;
}
