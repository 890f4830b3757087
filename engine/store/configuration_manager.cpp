/*
 * Reads a file of scales and a file of sub-drivers into memory and answers lookups on them. load
 * runs loadScales before loadSubDrivers and keeps the name of the file that stopped it. Scales lie
 * in scales_ in file order, with scaleIndex_ mapping a scale number to its position there, while
 * sub-drivers are found by scanning subDrivers_. The lookups hand out pointers into these vectors,
 * so a pointer must not be kept across another load, which can grow them.
 */
#include "engine/store/configuration_manager.h"

#include <algorithm>
#include <cstdint>

#include "common/field_tokenizer.h"
#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

void managerDebug(const char* text) { debugLine(Component::ConfigurationManager, text); }

// "3;7;12" -> 3, 7, 12; an empty field is the one department 0.
std::vector<std::int32_t> departmentsOf(const std::string& field) {
  std::vector<std::int32_t> departments;
  common::FieldTokenizer parts(field, ';');
  std::string part;
  while (parts.next(part)) departments.push_back(common::parseDecimalInt(part));
  return departments;
}

// The first nine fields are fixed; whatever follows goes to loadSubDriverValues as the
// sub-driver's own values, so a record of exactly nine fields passes an empty list. On false the
// scale may be partly filled, and the caller drops it.
bool parseScale(const std::vector<std::string>& fields, Scale& scale) {
  if (fields.size() < 9) return false;
  scale.number = common::parseDecimalInt(fields[0]);
  scale.departments = departmentsOf(fields[1]);
  scale.type = fields[2];
  scale.presets = common::parseDecimalInt(fields[3]);
  // An empty field becomes the NUL character; otherwise the first character counts and the rest is
  // ignored.
  scale.presetMap = fields[4].empty() ? '\0' : fields[4][0];
  scale.master = common::parseDecimalInt(fields[5]);
  scale.slave = common::parseDecimalInt(fields[6]);
  scale.subDriverTag = common::toLowerAscii(fields[7]);
  scale.name = fields[8];
  std::vector<std::string> specific(fields.begin() + 9, fields.end());
  return loadSubDriverValues(scale.subDriverTag, std::to_string(scale.number), specific,
                             scale.subDriverValues);
}

}  // namespace

int ConfigurationManager::load(const std::string& scaleFile, const std::string& subDriverFile) {
  unreadableFile_.clear();
  if (!loadScales(scaleFile)) {
    unreadableFile_ = scaleFile;
    return 1;
  }
  // A failure here leaves the scales read above in place.
  if (!loadSubDrivers(subDriverFile)) {
    unreadableFile_ = subDriverFile;
    return 1;
  }
  return 0;
}

bool ConfigurationManager::loadScales(const std::string& fileName) {
  common::TextFile file;
  if (file.open(fileName, platform::OpenMode::ReadBinary) != common::TextFile::kOk) return false;
  std::vector<std::string> fields;
  int result;
  while ((result = common::RecordFile::readRecord(file, fields)) == common::TextFile::kOk) {
    Scale scale;
    if (!parseScale(fields, scale)) {
      managerDebug("unable to parse scale configuration file");
      continue;
    }
    // The first record with a number wins. Parsing comes before this check, so a repeated record
    // that is also faulty is logged as unparsable, not as a repeat.
    if (scaleIndex_.count(scale.number) != 0) {
      managerDebug("scale number already in use");
      continue;
    }
    // The size before push_back is the position the scale is about to take: 0 for the first one.
    // In the opposite order the index would point one past it.
    scaleIndex_.emplace(scale.number, scales_.size());
    scales_.push_back(std::move(scale));
  }
  return result != common::TextFile::kReadFailed;
}

bool ConfigurationManager::loadSubDrivers(const std::string& fileName) {
  common::TextFile file;
  if (file.open(fileName, platform::OpenMode::ReadBinary) != common::TextFile::kOk) return false;
  std::vector<std::string> fields;
  int result;
  while ((result = common::RecordFile::readRecord(file, fields)) == common::TextFile::kOk) {
    // A short record is skipped without a debug line; fields after the seventh are ignored.
    if (fields.size() < 7) continue;
    std::string tag = common::toLowerAscii(fields[1]);
    // The tag is lowered before the lookup, so "SKAP" and "skap" count as the same sub-driver and
    // the first one stays.
    if (subDriver(tag) != nullptr) {
      managerDebug("subdriver tag already in use");
      continue;
    }
    SubDriver entry;
    entry.name = fields[0];
    entry.tag = std::move(tag);
    entry.workFolder = fields[2];
    entry.program = fields[3];
    entry.secondBatchLimit = common::parseDecimalInt(fields[4]);
    entry.maximumRecords = common::parseDecimalInt(fields[5]);
    entry.maximumSeconds = common::parseDecimalInt(fields[6]);
    entry.executor->setMaximumSeconds(entry.maximumSeconds);
    subDrivers_.push_back(std::move(entry));
  }
  return result != common::TextFile::kReadFailed;
}

std::int32_t ConfigurationManager::lineOf(std::int32_t scaleNumber) const {
  const Scale* found = scale(scaleNumber);
  // Follows one step only: a scale with master 3 gives 3, whether or not scale 3 is configured or
  // has a master itself.
  return found != nullptr && found->master != 0 ? found->master : scaleNumber;
}

const Scale* ConfigurationManager::scale(std::int32_t number) const {
  auto found = scaleIndex_.find(number);
  return found == scaleIndex_.end() ? nullptr : &scales_[found->second];
}

std::vector<const Scale*> ConfigurationManager::scalesOfDepartment(std::int32_t department) const {
  std::vector<const Scale*> found;
  for (const Scale& candidate : scales_) {
    if (std::find(candidate.departments.begin(), candidate.departments.end(), department) !=
        candidate.departments.end()) {
      found.push_back(&candidate);
    }
  }
  return found;
}

SubDriver* ConfigurationManager::subDriver(const std::string& tag) {
  for (SubDriver& entry : subDrivers_) {
    if (entry.tag == tag) return &entry;
  }
  return nullptr;
}

}  // namespace engine
