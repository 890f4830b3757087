// The configuration program's data files: the input is cut at NUL bytes
// into afd.cfg, config.cfg, headfoot.dat, plupresets.dat, clerk.dat and
// Newstrailer.dat. Whatever loads is saved, loaded again and saved again:
// the second save must write the same bytes as the first (nothing read is
// lost or changed by a save). The administrator password is checked
// against a stored value from the input too.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "configurator/store_files.h"
#include "configurator/user_manager.h"

namespace {

const std::array<const char*, 6> kFiles = {"afd.cfg",        "config.cfg", "headfoot.dat",
                                           "plupresets.dat", "clerk.dat",  "Newstrailer.dat"};

std::string folderFor(const char* name) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/kelvra-fuzz-" +
                       std::to_string(::getpid()) + "-" + name + "/";
  std::filesystem::create_directories(folder);
  return folder;
}

void write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool load(const configurator::StoreFiles& files, configurator::CStoreData& data) {
  return files.loadDepartments(data) == 0 && files.loadScales(data) == 0 &&
         files.loadReceiptTexts(data) == 0 && files.loadPluPresets(data) == 0 &&
         files.loadClerks(data) == 0 && files.loadNewsLines(data) == 0;
}

void checkPassword(const std::string& folder, std::string_view input) {
  std::size_t cut = input.find('\n');
  std::string_view stored = input.substr(0, cut);
  std::string_view entered = cut == std::string_view::npos ? "" : input.substr(cut + 1);
  write(folder + "VexoGui.ini", "[users]\r\nsysop=" + std::string(stored) + "\r\n");
  configurator::CUserManager users(folder + "VexoGui.ini", "factory", "123456");
  users.logIn(configurator::UserLevel::SystemOperator, entered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string input = folderFor("in");
  static const std::string first = folderFor("first");
  static const std::string second = folderFor("second");
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : kFiles) {
    std::size_t cut = bytes.find('\0');
    write(input + name, bytes.substr(0, cut));
    bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
  }
  checkPassword(input, bytes);

  configurator::CStoreData loaded;
  if (!load(configurator::StoreFiles(input), loaded)) return 0;
  if (!configurator::StoreFiles(first).saveAll(loaded)) std::abort();
  configurator::CStoreData again;
  if (!load(configurator::StoreFiles(first), again)) std::abort();
  if (!configurator::StoreFiles(second).saveAll(again)) std::abort();
  for (const char* name : kFiles) {
    if (read(first + name) != read(second + name)) std::abort();
  }
  return 0;
}
