// Record lines of the configuration and data files: parsing never fails
// outside its results, and what formatRecord writes parses back to the
// same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  if (common::RecordFile::parseRecordLine(line, fields) != 0) return 0;
  std::string written = common::RecordFile::formatRecord(fields);
  std::vector<std::string> again;
  int reparsed = common::RecordFile::parseRecordLine(
      std::string_view(written).substr(0, written.size() - 1), again);
  if (reparsed != 0 || again != fields) std::abort();
  return 0;
}
