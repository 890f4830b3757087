// Settings files ("vexo.ini", header tables) and the window programs'
// private settings files: any bytes parse, and every key found reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/ini_settings.h"
#include "common/profile_file.h"
#include "common/text_line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  common::TextLineList lines;
  common::TextLineList::splitLines(bytes, lines);
  common::IniSettings settings;
  settings.parse(lines);
  for (const common::IniSettings::Section& section : settings.sections()) {
    for (const auto& [key, value] : section.pairs) {
      if (settings.value(section.name, key) == nullptr) std::abort();
    }
  }

  common::ProfileFile profile;
  profile.parse(bytes);
  // A key set is found with its value.
  profile.setValue("fuzz", "key", "value");
  if (profile.value("FUZZ", "KEY") != "value") std::abort();
  return 0;
}
