// The store's scale table and its preset maps. An input whose first byte
// is even is a "config.cfg": any bytes load into a scale list, whose scale
// 3 then has a preset mapped. An odd one is a preset number, a NUL and a
// map file for scale 3 (type T1, 84 presets, map A): the preset maps to a
// key or fails with its status, never a crash, a hang or a runaway read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/data_record.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/preset_map.h"

namespace {

void write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A store of its own, made the current folder, holding scale 3 and an
// empty sub-driver list.
std::filesystem::path enterStore() {
  std::filesystem::path store = std::filesystem::temp_directory_path() /
                                ("kelvra-fuzz-preset-map-" + std::to_string(::getpid()));
  write(store / "protocol/skap/config/config.def", "");
  write(store / "subdrivs.cfg", "");
  write(store / "config.cfg", "3,\"1\",\"T1\",84,\"A\",0,0,\"skap\",\"x\"\r\n");
  std::filesystem::current_path(store);
  return store;
}

void mapPreset(const engine::ConfigurationManager& configuration, std::string_view preset) {
  engine::DataRecord record;
  record.setScale("3");
  record.setPresetNumber(preset);
  engine::PresetMap(configuration).mapOne(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path store = enterStore();
  static engine::ConfigurationManager demoConfiguration;
  static const bool loaded = demoConfiguration.load(".\\config.cfg", ".\\subdrivs.cfg") == 0;
  if (size == 0 || !loaded) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    write(store / "fuzz.cfg", bytes);
    engine::ConfigurationManager configuration;
    if (configuration.load(".\\fuzz.cfg", ".\\subdrivs.cfg") == 0) mapPreset(configuration, "1");
    return 0;
  }
  std::size_t end = bytes.find('\0');
  std::string_view preset = bytes.substr(0, end);
  write(store / "presets/T1_84_A.txt", end == std::string_view::npos ? "" : bytes.substr(end + 1));
  mapPreset(demoConfiguration, preset);
  return 0;
}
