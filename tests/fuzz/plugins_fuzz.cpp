// The conversion plug-ins' line rules: the input is cut at its first NUL
// into the engine's output file (the lines the plug-in rewrites) and the
// configuration file; its first byte picks the plug-in. Any lines end in
// a rewrite or a failure, never a crash, a hang or a runaway file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "plugins/hourfill/hour_filling.h"
#include "plugins/listpad/colon_list_padding.h"
#include "plugins/tagdept/tag_department.h"
#include "plugins/tagfill/tag_filling.h"
#include "plugins/tagged/tagged_record.h"

namespace {

std::string scratch(const char* name) {
  return std::filesystem::temp_directory_path().string() + "/kelvra-fuzz-plugins-" +
         std::to_string(::getpid()) + "-" + name;
}

void write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const plugins::PlugInFiles files{scratch("in"), scratch("config"), scratch("out"),
                                          scratch("log")};
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t cut = bytes.find('\0');
  std::string_view lines = bytes.substr(0, cut);
  write(files.output, lines);
  write(files.configuration, cut == std::string_view::npos ? "" : bytes.substr(cut + 1));
  switch (data[0] % 6) {
    case 0:
      plugins::fillHours(files);
      break;
    case 1:
      plugins::padColonLists(files, 13);
      break;
    case 2:
      plugins::padColonLists(files, 26);
      break;
    case 3:
      plugins::addDepartment(files);
      break;
    case 4:
      plugins::fillTags(files);
      break;
    default:
      plugins::rebuildTaggedRecord(lines, "PLU");
      break;
  }
  // A rewrite never makes the file more than a few times its size.
  if (std::filesystem::file_size(files.output) > 64 * (lines.size() + 1024)) std::abort();
  return 0;
}
