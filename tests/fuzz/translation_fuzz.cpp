// A whole translation of a caller's input into the records of the scales,
// with the demo store's definitions: every field parsed, every macro run,
// every target line formatted, departments turned into scales and presets
// mapped. The first byte picks the caller (even: the back office, odd: the
// configuration program); the rest is the input file. Any input ends in
// records or a reported failure, never a crash, a hang or a blow-up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/record_set.h"
#include "engine/base/run_status.h"
#include "engine/run/processor.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"

namespace {

// A copy of the demo store of its own, made the current folder.
std::string enterStore() {
  std::filesystem::path store = std::filesystem::temp_directory_path() /
                                ("kelvra-fuzz-translation-" + std::to_string(::getpid()));
  std::filesystem::remove_all(store);
  std::filesystem::copy(std::string(KELVRA_SOURCE_DIR) + "/demo/store", store,
                        std::filesystem::copy_options::recursive);
  std::filesystem::current_path(store);
  return store.string() + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string store = enterStore();
  static engine::ConfigurationManager configuration;
  static const bool loaded = configuration.load(".\\config.cfg", ".\\subdrivs.cfg") == 0;
  if (size == 0 || !loaded) return 0;
  std::ofstream("fuzz-input.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  // The preset database is read afresh each time, as each engine run does,
  // so that one input's presets do not pile up for the next.
  engine::PluPresetDb presets;
  presets.setFileName(".\\plupresets.dat");
  presets.load();
  engine::runStatus() = engine::RunStatus();
  engine::runStatus().setDirection(1);
  engine::RecordSet records;
  engine::Processor(records, configuration, presets, 1, store, data[0] % 2 == 0 ? "bo" : "gui", "")
      .run("fuzz-input.txt", "header.def", "", "");
  return 0;
}
