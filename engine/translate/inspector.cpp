#include "engine/translate/inspector.h"

namespace engine {

namespace {

using Setter = void (DataRecord::*)(std::string_view);

struct InspectedKey {
  const char* key;
  Setter store;  // nullptr: a new first department
};

constexpr InspectedKey kInspectedKeys[] = {
    {"SCALE", &DataRecord::setScale},           {"AFD", nullptr},
    {"PLUNAME", &DataRecord::setPluName},       {"PLUNR", &DataRecord::setPluNumber},
    {"PRESETNAME", &DataRecord::setPresetName}, {"PRESETNR", &DataRecord::setPresetNumber},
};

}  // namespace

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
  SourceProtocol* source = sourceProtocols_.find(record.dataType());
  if (source == nullptr) {
    runStatus().name = record.dataType();
    reportStatus(StatusCode::UM12);
    std::string text = "source protocol not found -> {";
    text += record.dataType();
    debugLine(Component::Inspector, text + "}");
    return false;
  }
  runStatus().section = record.command();
  runStatus().name = source->fileName();
  if (!source->parseLine(record.dataLine(), record.command())) {
    debugLine(Component::Inspector, "processing data line failed", record.dataLine());
    return false;
  }
  for (const InspectedKey& inspected : kInspectedKeys) {
    const FieldRule* rule = header_.findRule(inspected.key);
    if (rule == nullptr) rule = source->findRule(record.command(), inspected.key);
    if (rule == nullptr) continue;
    if (inspected.store != nullptr) {
      (record.*inspected.store)(rule->data());
    } else {
      record.insertDepartment(0, rule->data());
    }
  }
  return true;
}

}  // namespace engine
