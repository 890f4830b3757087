/*
 * Each record's header line and then its data line are parsed by protocol objects whose rules hold
 * the field values of the line parsed last. keyRulesOf picks the rules to read for the record's
 * definition and command, noteAddressSpans stores where department and scale lie, and the setters
 * in the key table copy the values. The rules are shared, so a record's values must be taken
 * before the next record is parsed. Definitions and rules are remembered as raw pointers, so the
 * protocols must stay loaded and in place while an Inspector is in use.
 */
#include "engine/translate/inspector.h"

namespace engine {

namespace {

using Setter = void (DataRecord::*)(std::string_view);

// A row's position is also its index in KeyRules::rules and KeyRules::fromHeader, and kKeys bounds
// the loops over the table, so the rows and kKeys must change together.
struct InspectedKey {
  const char* key;
  Setter store;  // nullptr: a new first department
};

// kInspectedKeys[0] and [1]: the fields that address the record.
constexpr InspectedKey kInspectedKeys[] = {
    {"SCALE", &DataRecord::setScale},           {"AFD", nullptr},
    {"PLUNAME", &DataRecord::setPluName},       {"PLUNR", &DataRecord::setPluNumber},
    {"PRESETNAME", &DataRecord::setPresetName}, {"PRESETNR", &DataRecord::setPresetNumber},
};

}  // namespace

// The returned reference points into keyRules_, which a later call may reallocate, so it must be
// used before the next call.
const Inspector::KeyRules& Inspector::keyRulesOf(const SourceProtocol& source,
                                                 std::string_view command) {
  auto matches = [&](const KeyRules& entry) {
    return entry.source == &source && entry.command == command;
  };
  if (lastKeyRules_ < keyRules_.size() && matches(keyRules_[lastKeyRules_])) {
    return keyRules_[lastKeyRules_];
  }
  // The member is the loop counter, so a hit leaves it on the entry found and the next record of
  // the same kind skips the search.
  for (lastKeyRules_ = 0; lastKeyRules_ < keyRules_.size(); ++lastKeyRules_) {
    if (matches(keyRules_[lastKeyRules_])) return keyRules_[lastKeyRules_];
  }
  KeyRules entry{&source, std::string(command), {}, {}};
  for (std::size_t i = 0; i < kKeys; ++i) {
    const char* key = kInspectedKeys[i].key;
    entry.rules[i] = header_.findRule(key);
    entry.fromHeader[i] = entry.rules[i] != nullptr;
    // The presence of a header rule decides, not its value: an empty header field still keeps the
    // source rule out.
    if (entry.rules[i] == nullptr) entry.rules[i] = source.findRule(command, key);
  }
  keyRules_.push_back(std::move(entry));
  lastKeyRules_ = keyRules_.size() - 1;
  return keyRules_.back();
}

// Where the department and scale fields lie in the back office's line. Only
// a field cut from the data part is noted: one the header protocol cut may
// lie anywhere.
void Inspector::noteAddressSpans(const KeyRules& keyRules, DataRecord& record) const {
  // The data part follows the header part in the back office's line.
  auto header = static_cast<std::int32_t>(record.headerLine().text.size());
  auto spanOf = [&keyRules, header](std::size_t i) {
    const FieldRule* rule = keyRules.rules[i];
    if (rule == nullptr || keyRules.fromHeader[i] || rule->fieldEnd() < 0) {
      return DataRecord::FieldSpan{};
    }
    // Rule positions count from the start of the data part: offset 2 behind a header of 2
    // characters becomes 4.
    return DataRecord::FieldSpan{header + rule->offset(), header + rule->fieldEnd()};
  };
  record.setAddressFields(
      {spanOf(1), spanOf(0), header + static_cast<std::int32_t>(record.dataLine().text.size())});
}

bool Inspector::inspect() {
  if (records_.empty()) {
    debugLine(Component::Inspector, "no first command");
    return true;
  }
  for (DataRecord& record : records_) {
    if (!inspectRecord(record)) return false;
  }
  return true;
}

bool Inspector::inspectRecord(DataRecord& record) {
  runStatus().section = record.command();
  runStatus().name = header_.fileName();
  if (!header_.parseLine(record.headerLine())) {
    debugLine(Component::Inspector, "processing header line failed", record.headerLine());
    return false;
  }
  // Most records share their data type with the record before.
  if (lastSource_ == nullptr || record.dataType() != lastDataType_) {
    // A failed lookup leaves lastSource_ null, so the next record searches again even when its
    // data type is the same.
    lastSource_ = sourceProtocols_.find(record.dataType());
    lastDataType_ = record.dataType();
  }
  SourceProtocol* source = lastSource_;
  if (source == nullptr) {
    reportStatus(StatusCode::UM12, record.dataType());
    std::string text = "source protocol not found -> {";
    text += record.dataType();
    debugLine(Component::Inspector, text + "}");
    return false;
  }
  runStatus().section = record.command();
  // Set before parsing, so that a status raised there names the source definition instead of the
  // header file.
  runStatus().name = source->fileName();
  if (!source->parseLine(record.dataLine(), record.command())) {
    debugLine(Component::Inspector, "processing data line failed", record.dataLine());
    return false;
  }
  const KeyRules& keyRules = keyRulesOf(*source, record.command());
  noteAddressSpans(keyRules, record);
  for (std::size_t i = 0; i < kKeys; ++i) {
    const FieldRule* rule = keyRules.rules[i];
    if (rule == nullptr) continue;
    const InspectedKey& inspected = kInspectedKeys[i];
    if (inspected.store != nullptr) {
      (record.*inspected.store)(rule->data());
    } else {
      record.insertDepartment(0, rule->data());
    }
  }
  return true;
}

}  // namespace engine
