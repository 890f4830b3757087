/*
 * Fills a RecordStore from text files, trying the 256 possible file names of one scale in turn.
 * Each file found is read whole, cut into trimmed lines, decoded from hex and put into the store.
 * The first failure stops everything, and the records put before it stay in the store.
 */
#include "tools/net_scale/record_loader.h"

#include <cstdio>
#include <string_view>

#include "platform/file_system.h"
#include "platform/os_file.h"
#include "tools/net_scale/hex_text.h"

namespace net_scale {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

bool readWhole(const std::string& name, std::string& contents) {
  platform::OsFile input;
  if (!input.open(name, platform::OpenMode::ReadBinary)) return false;
  long got;
  while ((got = input.readSome(contents, kChunk)) > 0) {
  }
  // The loop ends on zero or on a negative count; only zero counts as a complete read.
  return got == 0;
}

// The carriage return is among the blanks, so lines ending in CR LF load too: " 0A 0B\r" has its
// first figure at 1 and its last at 5, giving the five characters "0A 0B".
std::string_view trimmed(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  std::size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

/// The records of one file, line by line; false, with `error` set, at the first bad line.
bool loadFile(const std::string& name, int file, RecordStore& store, std::string& error) {
  std::string contents;
  if (!readWhole(name, contents)) {
    error = "cannot read " + name;
    return false;
  }
  std::string_view rest = contents;
  for (int number = 1; !rest.empty(); ++number) {
    std::size_t end = rest.find('\n');
    std::string_view line = trimmed(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    std::string record;
    // The length test is needed before put(), whose key is taken from the first four bytes without
    // a check.
    if (!parseHex(line, record) || record.size() < 4) {
      error = name + " line " + std::to_string(number) + ": not a record in hex figures";
      return false;
    }
    store.put(file, record);
  }
  return true;
}

}  // namespace

bool loadRecords(const std::string& folder, int scale, RecordStore& store, std::string& error) {
  std::string scaleFolder = folder + "/" + std::to_string(scale) + "/";
  for (int file = 0; file < 256; ++file) {
    char name[8];
    std::snprintf(name, sizeof name, "%x.hex", static_cast<unsigned>(file));
    std::string path = scaleFolder + name;
    if (platform::fileExists(path) && !loadFile(path, file, store, error)) return false;
  }
  return true;
}

}  // namespace net_scale
