/*
 * Writes the records of a send to the engine's input file, checking each against a table of the
 * known commands and their field counts. The calls go create(), then write() for each record, then
 * close(), whose result covers the whole file.
 */
#include "configurator/data/engine_input_file.h"

#include <array>

#include "common/record_file.h"

namespace configurator {

namespace {

struct SentRecord {
  std::string_view action;
  std::string_view command;
  std::size_t fields;
};

// A new kind of record needs a row here, or write() leaves it out.
constexpr std::array<SentRecord, 14> kSentRecords = {{
    {"W", "PRESET", 4},      // scale, PLU, key, key text
    {"W", "SCROLLTEXT", 3},  // scale, line, text
    {"W", "HEADER", 4},      // scale, three header lines
    {"W", "FOOTER", 2},      // scale, footer text
    {"W", "DATETIME", 7},    // scale, day, month, year, day of the week, hour, minute
    {"W", "CLERK", 3},       // scale, clerk number, name
    {"W", "PLU", 0},
    {"D", "PRESET", 2},  // scale, key
    {"D", "SCROLLTEXT", 1},
    {"D", "CLERK", 1},
    {"D", "HEADER", 0},
    {"D", "FOOTER", 0},
    {"D", "DATETIME", 0},
    {"D", "PLU", 0},
}};

}  // namespace

std::optional<std::size_t> sentFieldCount(std::string_view action, std::string_view command) {
  for (const SentRecord& record : kSentRecords) {
    if (record.action == action && record.command == command) return record.fields;
  }
  return std::nullopt;
}

bool CEngineInputFile::create(const std::string& path) {
  written_ = 0;
  failed_ = false;
  return file_.open(path, platform::OpenMode::WriteText) == common::TextFile::kOk;
}

bool CEngineInputFile::write(std::string_view action, std::string_view command,
                             const std::vector<std::string>& fields) {
  // An unknown record gives nullopt, which equals no count, so it is skipped just like a
  // "W","CLERK" with two fields instead of three. Skipping returns true and leaves
  // recordsWritten() as it was.
  if (sentFieldCount(action, command) != fields.size()) return true;
  std::vector<std::string> record = {std::string(action), std::string(command)};
  record.insert(record.end(), fields.begin(), fields.end());
  if (common::RecordFile::writeRecord(file_, record) != common::TextFile::kOk) {
    // Kept until the next create(), so close() still reports the failure if the caller passed over
    // this result.
    failed_ = true;
    return false;
  }
  ++written_;
  return true;
}

bool CEngineInputFile::close() {
  // The file is closed before `failed_` is looked at, so a failed write does not leave it open.
  bool closed = file_.close() == common::TextFile::kOk;
  return closed && !failed_;
}

}  // namespace configurator
