/*
 * Gathers the lines to write in memory and ends each with a department number. The first four
 * characters of the first line settle the treatment of the whole file: 0404 and 0406 go through
 * rebuildTaggedRecord, all else is kept as read. The department comes from matching the port in
 * the configuration file against config.cfg, and nothing is written until that lookup has
 * succeeded.
 */
#include "plugins/tagdept/tag_department.h"

#include <optional>
#include <vector>

#include "common/record_file.h"
#include "common/text_util.h"
#include "plugins/tagged/tagged_record.h"

namespace plugins {

namespace {

// The department of the scale whose tenth field is `port`, or nothing.
std::optional<std::int32_t> departmentOf(const std::string& port,
                                         const common::TextLineList& config) {
  std::string wanted = common::toUpperAscii(port);
  std::vector<std::string> fields;
  for (const common::TextLine& line : config) {
    if (line.text.empty() || line.text[0] == '#') continue;
    if (common::RecordFile::parseRecordLine(line.text, fields) != common::TextFile::kOk) continue;
    // The size test has to come first, as it guards the index 9 here and the index 1 below.
    if (fields.size() < 10 || common::toUpperAscii(fields[9]) != wanted) continue;
    std::int32_t department = common::parseDecimalInt(fields[1]);
    // The first record with the wanted port decides: when its number parses to -1 the search ends
    // without looking at later records.
    if (department == -1) return std::nullopt;
    return department;
  }
  return std::nullopt;
}

}  // namespace

Outcome addDepartment(const PlugInFiles& files) {
  common::TextLineList lines;
  if (!readLines(files.output, lines)) return Outcome::Failure;
  if (lines.empty()) return Outcome::Success;
  if (lines[0].text.size() < 4) return Outcome::Failure;
  std::string kind = lines[0].text.substr(0, 4);

  std::vector<std::string> rewritten;
  if (kind == "0406" || kind == "0404") {
    for (const common::TextLine& line : lines) {
      std::optional<std::string> record = rebuildTaggedRecord(line.text, kind);
      // One line that is not of the first line's kind is enough to end here, with the file
      // untouched.
      if (!record) return Outcome::Success;
      if (kind == "0406" && !rewritten.empty()) {
        rewritten.back() += *record;  // 0406 records make one line
      } else {
        rewritten.push_back(std::move(*record));
      }
    }
  } else {
    for (const common::TextLine& line : lines) rewritten.push_back(line.text);
  }

  common::TextLineList configurationFile;
  common::TextLineList config;
  if (!readLines(files.configuration, configurationFile) || !readLines(".\\config.cfg", config)) {
    return Outcome::Failure;
  }
  std::string port = configurationFile.empty() ? std::string() : configurationFile[0].text;
  std::optional<std::int32_t> department = departmentOf(port, config);
  if (!department) return Outcome::Failure;

  common::TextLineList written;
  // A rebuilt record already ends in a unit separator, so department 7 follows as a field of its
  // own: 7, separator, CR LF.
  std::string ending = std::to_string(*department) + kUnitSeparator + "\r\n";
  for (std::string& text : rewritten) written.append(common::TextLine{0, text + ending});
  return writeLines(files.output, written) ? Outcome::Success : Outcome::Failure;
}

}  // namespace plugins
