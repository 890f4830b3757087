// The configuration program's data files: the input is cut at NUL bytes
// into afd.cfg, config.cfg, headfoot.dat, plupresets.dat, clerk.dat and
// Newstrailer.dat. Whatever loads is saved with no change (no file may
// change), then with a record added to every file: a file read only in
// part must stay as it is (the question is answered No), every line of the
// others must still be there, and the files read again must give the same
// data. The administrator password is checked against a stored value from
// the input too.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/data/store_file_keeper.h"
#include "configurator/data/user_manager.h"

namespace {

using configurator::DataFile;

// The files in the order the input is cut into them, each with the key of
// the record the test adds.
const std::array<const char*, 6> kFiles = {"afd.cfg",        "config.cfg", "headfoot.dat",
                                           "plupresets.dat", "clerk.dat",  "Newstrailer.dat"};
const std::array<DataFile, 6> kDataFiles = {DataFile::Departments,  DataFile::Scales,
                                            DataFile::ReceiptTexts, DataFile::PluPresets,
                                            DataFile::Clerks,       DataFile::NewsLines};
const std::array<std::pair<int, int>, 6> kAdded = {
    {{9998, 0}, {98, 0}, {98, 0}, {98, 99999998}, {9998, 0}, {98, 20}}};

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

bool load(configurator::StoreFileKeeper& keeper, configurator::CStoreData& data) {
  for (DataFile file : kDataFiles) {
    if (keeper.load(file, data) != 0) return false;
  }
  return true;
}

// The lines of `bytes` that end in CR LF, sorted.
std::vector<std::string> sortedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void addToEveryFile(configurator::CStoreData& data) {
  data.addDepartment({9998, "FUZZ"});
  configurator::CScale scale;
  scale.number = 98;
  scale.departments = {9998};
  scale.name = "FUZZ";
  data.addScale(scale);
  data.addPluPreset({98, 99999998, "FUZZ", 1, "F"});
  data.addReceiptText({98, {"A", "B", "C"}, "D"});
  data.addClerk({9998, "FUZZ"});
  data.addNewsLine({98, 20, "FUZZ"});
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
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : kFiles) {
    std::size_t cut = bytes.find('\0');
    write(input + name, bytes.substr(0, cut));
    bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
  }
  checkPassword(input, bytes);

  configurator::StoreFileKeeper keeper(input);
  configurator::CStoreData model;
  configurator::CStoreInfo store;
  store.combi = 1;  // no scale loses departments
  model.setStore(store);
  if (!load(keeper, model)) return 0;
  std::array<std::string, kFiles.size()> before;
  for (std::size_t i = 0; i < kFiles.size(); ++i) before[i] = read(input + kFiles[i]);
  const configurator::StoreFileKeeper::Questions no{
      [](const std::string&, std::int32_t, bool) { return false; },
      [](const std::string&, configurator::StoreFileKeeper::OtherChange, bool) { return false; }};
  if (!keeper.saveAll(model, no).written) std::abort();
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    if (read(input + kFiles[i]) != before[i]) std::abort();  // nothing changed, nothing written
  }
  std::vector<configurator::FileReadInPart> inPart = keeper.readInPart();
  addToEveryFile(model);
  if (!keeper.saveAll(model, no).written) std::abort();
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    std::string after = read(input + kFiles[i]);
    bool readInPart = std::any_of(inPart.begin(), inPart.end(),
                                  [&](const auto& file) { return file.name == kFiles[i]; });
    if (readInPart) {
      if (after != before[i]) std::abort();
      continue;
    }
    // A record the program did not take may give way to the one added.
    std::vector<std::string> old;
    for (const configurator::RecordFileLine& line :
         configurator::parseRecordFileContent(before[i]).lines) {
      if (!line.record ||
          configurator::StoreFiles::keyOf(kDataFiles[i], line.fields) != kAdded[i]) {
        old.push_back(line.raw);
      }
    }
    std::sort(old.begin(), old.end());
    std::vector<std::string> now = sortedLines(after);
    if (!std::includes(now.begin(), now.end(), old.begin(), old.end())) std::abort();
  }
  configurator::StoreFileKeeper again(input);
  configurator::CStoreData reread;
  reread.setStore(store);
  if (!load(again, reread)) std::abort();
  for (DataFile file : kDataFiles) {
    bool readInPart = std::any_of(inPart.begin(), inPart.end(), [&](const auto& part) {
      return part.name == configurator::StoreFiles::nameOf(file);
    });
    if (!readInPart && configurator::StoreFiles::recordsOf(file, model) !=
                           configurator::StoreFiles::recordsOf(file, reread)) {
      std::abort();
    }
  }
  return 0;
}
