#include "engine/check/definition_checks.h"

#include <algorithm>

#include "common/text_util.h"
#include "engine/base/data_record.h"
#include "engine/macro/macro_list.h"

namespace engine {

namespace {

// The keys the inspector reads from every back-office command.
bool isInspectedKey(const std::string& key) {
  return key == "SCALE" || key == "AFD" || key == "PLUNAME" || key == "PLUNR" ||
         key == "PRESETNAME" || key == "PRESETNR";
}

bool hasHeaderRule(const HeaderProtocol* header, const std::string& key) {
  return header != nullptr && header->findRule(key) != nullptr;
}

Finding at(const Rule& rule, const Protocol& protocol, Severity severity, const char* code,
           std::string text) {
  return {protocol.fileName(), rule.lineNumber(), severity, code, std::move(text), ""};
}

// True when a call can fail on some value (or on every value); a failing
// call fails its rule's test.
bool canFail(const Macro& call, const common::IniSettings& settings) {
  const std::string& name = call.name();
  const std::vector<std::string>& arguments = call.arguments();
  auto number = [&arguments] {
    return arguments.empty() ? 0 : common::parseDecimalInt(arguments[0]);
  };
  if (name == "sl" || name == "sr") return number() != 0;  // beyond a shorter value
  if (name == "scl" || name == "scr") return arguments.empty() || arguments[0].size() != 1;
  if (name == "lid" || name == "rid") return number() < 1;
  if (name == "g") return arguments.empty() || settings.find(arguments[0]) == nullptr;
  return name == "mid";
}

}  // namespace

void checkTargetKeys(const TranslationDefinitions& translation, Findings& findings) {
  if (translation.source == nullptr || translation.target == nullptr) return;
  for (const auto& rule : translation.target->rules()) {
    const std::string& key = rule->key();
    if (key.empty() || rule->optional() || !rule->macro().empty()) continue;
    if (!rule->defaultValue().empty() || DataRecord::isRecordKey(key)) continue;
    if (hasHeaderRule(translation.header, key)) continue;
    if (translation.source->findRule(rule->sectionName(), key) != nullptr) continue;
    std::string text = "key " + key + " of section " + rule->sectionName();
    text += " has no value: no record value, no header rule and no rule of that section in ";
    text += translation.source->fileName();
    text += " gives it one, and it has no default";
    findings.add(at(*rule, *translation.target, Severity::Warning, "KC07", std::move(text)));
  }
}

void checkTargetSections(const TargetProtocol& target, const std::set<std::string>& commands,
                         Findings& findings) {
  std::set<std::int32_t> reported;
  for (const auto& rule : target.rules()) {
    if (rule->sectionNumber() < 0 || commands.count(rule->sectionName()) != 0) continue;
    if (!reported.insert(rule->sectionNumber()).second) continue;
    findings.add(at(*rule, target, Severity::Warning, "KC09",
                    "section " + rule->sectionName() + " is never used: no command has its name"));
  }
}

void checkUnreadSourceKeys(const SourceProtocol& source,
                           const std::vector<const TargetProtocol*>& targets, Findings& findings) {
  for (const auto& rule : source.rules()) {
    const std::string& key = rule->key();
    if (key.empty() || rule->optional() || isInspectedKey(key)) continue;
    bool read = false;
    for (const TargetProtocol* target : targets) {
      for (const auto& targetRule : target->rules()) {
        // A macro may read a source value by its key.
        if ((targetRule->key() == key && targetRule->sectionName() == rule->sectionName()) ||
            targetRule->macro().find(key) != std::string::npos) {
          read = true;
          break;
        }
      }
      if (read) break;
    }
    if (read) continue;
    findings.add(at(*rule, source, Severity::Note, "KC08",
                    "key " + key + " of section " + rule->sectionName() +
                        " is read from the line but no target uses it"));
  }
}

void checkLogSections(const LogProtocol& log, const common::IniSettings& settings,
                      Findings& findings) {
  std::int32_t lastSection = -1;
  for (const auto& rule : log.rules()) lastSection = std::max(lastSection, rule->sectionNumber());
  for (const auto& rule : log.rules()) {
    if (rule->sectionNumber() < 0 || rule->sectionNumber() >= lastSection) continue;
    MacroList calls;
    if (rule->macro().empty() || !calls.compile(rule->macro())) continue;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (!canFail(calls.call(i), settings)) continue;
      findings.add(at(*rule, log, Severity::Warning, "KC10",
                      "macro " + calls.call(i).name() + "() can fail on a log line; when it " +
                          "does, the sections after " + rule->sectionName() +
                          " are not tried for that line"));
      break;
    }
  }
}

}  // namespace engine
