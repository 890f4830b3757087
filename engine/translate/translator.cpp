/*
 * Translates in one pass: translate() moves the set's cursor and hands each record to
 * translateRecord(), which parses the header line, then the data line, and only then walks the
 * target rules. Parsed values stay inside the rule objects, so later steps and sourceValue() read
 * them there. Two memories outlive a record: the definitions found by name, and the value source
 * of each pair of target rule and source definition. A failure writes a debug line and returns
 * false up through translate(), which stops at that record.
 */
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

// The status line carries only the name; the debug line adds which side is missing, as in "source
// protocol not found -> {d.def}".
bool reportMissingProtocol(const char* kind, const std::string& name) {
  reportStatus(StatusCode::UM12, name);
  return fail(std::string(kind) + " protocol not found -> {" + name + "}");
}

// A section that dropped a rule line when its file was read: its status
// line was written then, so only the debug line says why the record fails.
bool failLostRule(const Protocol& protocol, std::string_view section) {
  return fail("section lost a rule when it was read -> {" + protocol.fileName() + "[" +
              std::string(section) + "]}");
}

}  // namespace

// Returns the address of the rule's own text, not a copy, so parsing a later record can change
// what it points to.
const std::string* Translator::sourceValue(std::string_view section, std::string_view key) const {
  const SourceRule* rule =
      currentSource_ != nullptr ? currentSource_->findRule(section, key) : nullptr;
  return rule != nullptr ? &rule->data() : nullptr;
}

// A run names few definitions: the last ones found are searched first, and
// only a name not among them goes to the manager.
template <class ProtocolT, class Manager>
ProtocolT* Translator::findRemembered(std::vector<FoundProtocol<ProtocolT>>& found,
                                      Manager& manager, const std::string& name) {
  for (const auto& entry : found) {
    if (entry.name == name) return entry.protocol;
  }
  ProtocolT* protocol = manager.find(name);
  // Misses are not remembered, so a missing name asks the manager again. A 17th name still works,
  // but is looked up there each time.
  if (protocol != nullptr && found.size() < 16) found.push_back({name, protocol});
  return protocol;
}

SourceProtocol* Translator::findSource(const std::string& name) {
  return findRemembered(foundSources_, sourceProtocols_, name);
}

TargetProtocol* Translator::findTarget(const std::string& name) {
  return findRemembered(foundTargets_, targetProtocols_, name);
}

const Translator::KeySource& Translator::keySourceOf(const TargetRule& rule,
                                                     const SourceProtocol& source) {
  // The addresses are the key, so rules and definitions must stay where they are while this
  // translator is used.
  auto [found, added] = keySources_.try_emplace(RuleAndSource{&rule, &source});
  if (added) {
    const std::string& key = rule.key();
    KeySource& from = found->second;
    from.recordKey = DataRecord::isRecordKey(key);
    if (!from.recordKey) from.header = header_.findRule(key);
    if (!from.recordKey && from.header == nullptr) {
      // The target rule's own section is searched: EXTRA of section Q is not found for a rule in
      // P. That null is remembered too and gives an empty value.
      from.source = source.findRule(rule.sectionName(), key);
    }
  }
  return found->second;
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

  sourceName_.clear();
  // With direction 1 the source is "plu.def" and the target "skap\plu.def"; otherwise the prefix,
  // then the sub-driver tag, goes to the source name instead.
  if (context_.direction != 1) sourceName_ += context_.subDriverTag + "\\";
  sourceName_ += record.dataType();
  SourceProtocol* source = findSource(sourceName_);
  // Set before the null check, so a failed lookup does not leave the previous record's definition
  // visible to sourceValue().
  currentSource_ = source;
  if (source == nullptr) return reportMissingProtocol("source", sourceName_);
  if (source->lostRuleIn(section)) return failLostRule(*source, section);
  runStatus().section = section;
  runStatus().name = source->fileName();
  if (!source->parseLine(record.dataLine(), section)) {
    return fail("processing source line failed", record.dataLine());
  }

  targetName_.clear();
  if (context_.direction == 1) {
    targetName_ += record.subDriver();
    targetName_ += '\\';
  }
  targetName_ += record.dataType();
  TargetProtocol* target = findTarget(targetName_);
  if (target == nullptr) return reportMissingProtocol("target", targetName_);
  if (target->lostRuleIn(section)) return failLostRule(*target, section);
  target->setTranslation(this);
  const TargetRule* rule = target->firstRule(section);
  if (rule == nullptr) {
    // The command has no section in the definition: the record cannot be
    // translated, which the back office must learn from a status line.
    reportStatus(StatusCode::UM12, target->fileName() + "[" + std::string(section) + "]");
    return fail("no first rule in section -> {" + std::string(section) + "}");
  }

  std::string output;
  // The target definition holds the position of this walk, so nothing in the loop may start
  // another one on it.
  for (; rule != nullptr; rule = target->nextRule(section)) {
    const KeySource& from = keySourceOf(*rule, *source);
    bool fromHeader = from.header != nullptr;
    if (from.recordKey) {
      value_ = record.valueOfRecordKey(rule->key());
    } else if (fromHeader) {
      value_ = from.header->data();
    } else if (from.source != nullptr) {
      value_ = from.source->data();
    } else {
      value_.clear();
    }
    if (!fromHeader) {
      runStatus().section = section;
      runStatus().name = target->fileName();
    }
    if (!rule->formatValue(value_, formatted_)) {
      // The debug line shows the line the value came from: PRICE 250 outside 0 to 100 shows
      // "9;S;250", a header NAME shows "DP4H".
      return fail("processing data failed -> {" + value_ + "}",
                  fromHeader ? record.headerLine() : record.dataLine());
    }
    output += formatted_;
  }
  // Stored only after the last rule has passed, so a failing record never gets a partial line.
  record.setTargetLine(common::TextLine{0, std::move(output)});
  return true;
}

}  // namespace engine
