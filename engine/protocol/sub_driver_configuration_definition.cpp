/*
 * Loads a sub-driver's value definitions and joins them with the texts from a scale's record. The
 * file is read completely into a local list before any pairing, so a failed open or read leaves
 * the caller's values untouched. Pairing goes by position alone, which makes the record order in
 * the file significant.
 */
#include "engine/protocol/sub_driver_configuration_definition.h"

#include <algorithm>

#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

void reportDefinitionProblem(const std::string& fileName, const std::string& text) {
  reportStatus(StatusCode::UC4, fileName);
  debugLine(Component::Scale, text);
}

}  // namespace

bool loadSubDriverValues(const std::string& tag, const std::string& scaleNumber,
                         const std::vector<std::string>& fieldTexts,
                         std::vector<SubDriverValue>& values) {
  const std::string fileName = ".\\protocol\\" + tag + "\\config\\config.def";
  common::TextFile file;
  if (file.open(fileName, platform::OpenMode::ReadBinary) != common::TextFile::kOk) {
    reportDefinitionProblem(
        fileName, "unable to open sub-driver configuration protocol file -> {" + fileName + "}");
    return false;
  }
  std::vector<SubDriverValue> entries;
  std::vector<std::string> fields;
  int result;
  while ((result = common::RecordFile::readRecord(file, fields)) == common::TextFile::kOk) {
    // Fields 1 and 2 are used below, so three are needed. A skipped record adds no entry and
    // therefore uses up no field text.
    if (fields.size() < 3) continue;
    entries.push_back({common::toLowerAscii(fields[1]), common::parseDecimalInt(fields[2]), ""});
  }
  // The loop ends on any result but kOk; only a read failure is an error, and it is reported like
  // a failed open.
  if (result == common::TextFile::kReadFailed) {
    reportDefinitionProblem(
        fileName, "unable to open sub-driver configuration protocol file -> {" + fileName + "}");
    return false;
  }
  if (entries.size() != fieldTexts.size()) {
    reportDefinitionProblem(
        fileName, "incorrect number of sub-driver specific configuration fields found for scale {" +
                      scaleNumber + "}, expected={" + std::to_string(entries.size()) +
                      "}, found={" + std::to_string(fieldTexts.size()) + "}");
  }
  // With 3 entries and 2 texts, 2 pairs are made and the third entry is dropped.
  std::size_t pairs = std::min(entries.size(), fieldTexts.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    bool known = std::any_of(values.begin(), values.end(), [&](const SubDriverValue& value) {
      return value.name == entries[i].name;
    });
    // The text at this index is passed over too, so later pairs stay aligned. Values added by this
    // loop count as known, so the first of two equal names wins.
    if (known) continue;
    entries[i].value = fieldTexts[i];
    values.push_back(std::move(entries[i]));
  }
  return true;
}

}  // namespace engine
