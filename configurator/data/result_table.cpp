/*
 * Finds the result of an engine run in its log by matching the code at the start of each line
 * against a fixed table. A log that cannot be opened gives nothing, while one without a known code
 * gives the unknown entry, so callers can tell the two apart.
 */
#include "configurator/data/result_table.h"

#include <array>

#include "common/text_file.h"

namespace configurator {

namespace {

// "UNKN" must stay last, because unknown() returns the final entry.
constexpr std::array<CResultEntry, 32> kEntries = {{
    {"UC1", 163},  {"UC2", 164},  {"UC3", 165}, {"UC4", 166}, {"UM1", 167},  {"UM2", 168},
    {"UM3", 169},  {"UM4", 170},  {"UM5", 171}, {"UM6", 172}, {"UM7", 173},  {"UM8", 174},
    {"UM9", 175},  {"UD1", 176},  {"UD2", 177}, {"UD3", 178}, {"UD4", 179},  {"UD5", 180},
    {"UD6", 181},  {"UD7", 182},  {"UD8", 183}, {"UD9", 184}, {"US1", 185},  {"US2", 186},
    {"US3", 187},  {"US4", 188},  {"US5", 189}, {"SOK", 190}, {"SMEM", 191}, {"SNOS", 192},
    {"SOTH", 193}, {"UNKN", 204},
}};

std::optional<CResultEntry> knownEntry(std::string_view code) {
  for (const CResultEntry& entry : kEntries) {
    if (entry.code == code) return entry;
  }
  return std::nullopt;
}

}  // namespace

CResultEntry CResultTable::unknown() { return kEntries.back(); }

CResultEntry CResultTable::entryOf(std::string_view code) {
  return knownEntry(code).value_or(unknown());
}

std::optional<CResultEntry> CResultTable::resultOfLog(const std::string& path) {
  common::TextFile log;
  if (log.open(path, platform::OpenMode::ReadBinary) != common::TextFile::kOk) {
    return std::nullopt;
  }
  std::string line;
  int read = common::TextFile::kOk;
  while (read == common::TextFile::kOk) {
    // A last line without its CR LF counts too: the engine may have been
    // stopped while writing it.
    read = log.readLine(line);
    if (read != common::TextFile::kOk && read != common::TextFile::kEnd) break;
    // The code is the text before the first comma, or the whole line if there is none, and must
    // match exactly. The first line with a known code decides; later ones are not read.
    std::string_view code = std::string_view(line).substr(0, line.find(','));
    if (std::optional<CResultEntry> entry = knownEntry(code)) return entry;
  }
  return unknown();
}

}  // namespace configurator
