#include "engine/translate/translator.h"

namespace engine {

namespace {

bool fail(std::string_view text) {
  debugLine(Component::Translator, text);
  return false;
}

bool fail(std::string_view text, common::TextLineRef line) {
  debugLine(Component::Translator, text, line);
  return false;
}

bool reportMissingProtocol(const char* kind, const std::string& name) {
  runStatus().name = name;
  reportStatus(StatusCode::UM12);
  return fail(std::string(kind) + " protocol not found -> {" + name + "}");
}

// A section that dropped a rule line when its file was read: its status
// line was written then, so only the debug line says why the record fails.
bool failLostRule(const Protocol& protocol, std::string_view section) {
  return fail("section lost a rule when it was read -> {" + protocol.fileName() + "[" +
              std::string(section) + "]}");
}

}  // namespace

const std::string* Translator::sourceValue(std::string_view section, std::string_view key) const {
  const SourceRule* rule =
      currentSource_ != nullptr ? currentSource_->findRule(section, key) : nullptr;
  return rule != nullptr ? &rule->data() : nullptr;
}

bool Translator::translate() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    records_.setCursor(i);
    if (!translateRecord(records_[i])) return false;
  }
  records_.setCursor(records_.size());
  return true;
}

bool Translator::translateRecord(DataRecord& record) {
  std::string_view section = record.command();
  if (!header_.parseLine(record.headerLine())) {
    return fail("processing header line failed", record.headerLine());
  }

  std::string sourceName = context_.direction == 1 ? "" : context_.subDriverTag + "\\";
  sourceName += record.dataType();
  SourceProtocol* source = sourceProtocols_.find(sourceName);
  currentSource_ = source;
  if (source == nullptr) return reportMissingProtocol("source", sourceName);
  if (source->lostRuleIn(section)) return failLostRule(*source, section);
  runStatus().section = section;
  runStatus().name = source->fileName();
  if (!source->parseLine(record.dataLine(), section)) {
    return fail("processing source line failed", record.dataLine());
  }

  std::string targetName;
  if (context_.direction == 1) {
    targetName = record.subDriver();
    targetName += '\\';
  }
  targetName += record.dataType();
  TargetProtocol* target = targetProtocols_.find(targetName);
  if (target == nullptr) return reportMissingProtocol("target", targetName);
  if (target->lostRuleIn(section)) return failLostRule(*target, section);
  target->setTranslation(this);
  const TargetRule* rule = target->firstRule(section);
  if (rule == nullptr) {
    // The command has no section in the definition: the record cannot be
    // translated, which the back office must learn from a status line.
    runStatus().name = target->fileName() + "[" + std::string(section) + "]";
    reportStatus(StatusCode::UM12);
    return fail("no first rule in section -> {" + std::string(section) + "}");
  }

  std::string output;
  for (; rule != nullptr; rule = target->nextRule(section)) {
    const std::string& key = rule->key();
    bool fromHeader = false;
    if (DataRecord::isRecordKey(key)) {
      value_ = record.valueOfRecordKey(key);
    } else if (const HeaderRule* headerRule = header_.findRule(key)) {
      value_ = headerRule->data();
      fromHeader = true;
    } else if (const SourceRule* sourceRule = source->findRule(section, key)) {
      value_ = sourceRule->data();
    } else {
      value_.clear();
    }
    if (!fromHeader) {
      runStatus().section = section;
      runStatus().name = target->fileName();
    }
    if (!rule->formatValue(value_, formatted_)) {
      return fail("processing data failed -> {" + value_ + "}",
                  fromHeader ? record.headerLine() : record.dataLine());
    }
    output += formatted_;
  }
  record.setTargetLine(common::TextLine{0, std::move(output)});
  return true;
}

}  // namespace engine
