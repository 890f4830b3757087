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

// True when some target reads the source key `key` of `section`: a rule of
// that section with the key, or a macro naming it.
bool someTargetReads(const std::string& key, const std::string& section,
                     const std::vector<const TargetProtocol*>& targets) {
  for (const TargetProtocol* target : targets) {
    for (const auto& rule : target->rules()) {
      if ((rule->key() == key && rule->sectionName() == section) ||
          rule->macro().find(key) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

// The source keys of `section` that no target reads.
std::vector<std::string> unreadSourceKeys(const SourceProtocol& source, const std::string& section,
                                          const std::vector<const TargetProtocol*>& targets) {
  std::vector<std::string> keys;
  for (const auto& rule : source.rules()) {
    const std::string& key = rule->key();
    if (rule->sectionName() != section || key.empty() || rule->optional()) continue;
    if (isInspectedKey(key) || someTargetReads(key, section, targets)) continue;
    keys.push_back(key);
  }
  return keys;
}

// The number of single-character edits that turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Names one slip of the keyboard or two apart (one for short names).
bool closeNames(const std::string& a, const std::string& b) {
  std::size_t shorter = std::min(a.size(), b.size());
  return editDistance(a, b) <= (shorter >= 4 ? 2u : 1u);
}

// "; the section reads K1, K2 from the line, which no target uses" with the
// names close to `key` first and marked, or "" for no keys.
std::string unreadKeysText(const std::string& key, std::vector<std::string> unread) {
  if (unread.empty()) return "";
  std::stable_partition(unread.begin(), unread.end(),
                        [&key](const std::string& other) { return closeNames(key, other); });
  std::string text = "; the section reads ";
  for (std::size_t i = 0; i < unread.size(); ++i) text += (i > 0 ? ", " : "") + unread[i];
  text += " from the line, which no target uses";
  if (closeNames(key, unread[0])) text += ": is " + unread[0] + " a misspelling of " + key + "?";
  return text;
}

// True when `protocol` has a rule in `section`.
template <class ProtocolT>
bool hasSection(const ProtocolT& protocol, const std::string& section) {
  for (const auto& rule : protocol.rules()) {
    if (rule->sectionName() == section) return true;
  }
  return false;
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

void checkTargetKeys(const DataTypeDefinitions& definitions, Findings& findings) {
  if (definitions.source == nullptr) return;
  const SourceProtocol& source = *definitions.source;
  for (const TargetProtocol* target : definitions.targets) {
    for (const auto& rule : target->rules()) {
      const std::string& key = rule->key();
      if (key.empty() || rule->optional() || !rule->macro().empty()) continue;
      if (DataRecord::isRecordKey(key) || hasHeaderRule(definitions.header, key)) continue;
      if (source.findRule(rule->sectionName(), key) != nullptr) continue;
      std::vector<std::string> unread =
          unreadSourceKeys(source, rule->sectionName(), definitions.targets);
      bool hasDefault = !rule->defaultValue().empty();
      if (hasDefault) {
        // Record codes and other constants only ever get their default; a
        // misspelt key has a close name among the keys the section reads.
        std::erase_if(unread, [&key](const std::string& other) { return !closeNames(key, other); });
        if (unread.empty()) continue;
      }
      std::string text = "key " + key + " of section " + rule->sectionName();
      text += hasDefault ? " only ever gets its default (" + rule->defaultValue() + "): "
                         : " has no value: ";
      text += "no record value, no header rule and no rule of that section in ";
      text += source.fileName();
      text += hasDefault ? " gives it one" : " gives it one, and it has no default";
      text += unreadKeysText(key, unread);
      findings.add(
          at(*rule, *target, Severity::Warning, hasDefault ? "KC20" : "KC07", std::move(text)));
    }
  }
}

void checkCommandSections(const DataTypeDefinitions& definitions,
                          const std::vector<TableEntry>& commands, const std::string& headerFile,
                          Findings& findings) {
  std::set<std::string> seen;
  for (const TableEntry& entry : commands) {
    const std::string& command = entry.value;  // compared exactly, as the engine does
    if (!seen.insert(command).second) continue;
    // A section in the source or some target says the data type takes the
    // command; a target without it cannot translate such a record.
    std::string having;
    if (definitions.source != nullptr && hasSection(*definitions.source, command)) {
      having = definitions.source->fileName();
    }
    for (const TargetProtocol* target : definitions.targets) {
      if (having.empty() && hasSection(*target, command)) having = target->fileName();
    }
    if (having.empty()) continue;
    for (const TargetProtocol* target : definitions.targets) {
      if (hasSection(*target, command) || target->lostRuleIn(command)) continue;
      findings.add({headerFile, entry.line, Severity::Error, "KC21",
                    "command " + command + " has a section in " + having + " but none in " +
                        target->fileName() +
                        ": its records for that definition are not translated and the run "
                        "fails (UM12)",
                    entry.lineText});
    }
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
    if (someTargetReads(key, rule->sectionName(), targets)) continue;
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
