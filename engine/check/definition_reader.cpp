/*
 * Loads definition files with the engine's own protocol classes and turns what those report into
 * findings. load() is the common path: readLines() fetches the text and notes the file's state,
 * the protocol reads it while a collector gathers the reports, and addReports() translates them.
 * Header files get a second pass that records their table entries. Results are cached by path, so
 * asking again neither reads the file nor adds its findings twice. state() and tableEntries() tell
 * something about a path only after it has been loaded.
 */
#include "engine/check/definition_reader.h"

#include <type_traits>

#include "common/ini_settings.h"
#include "engine/check/report_collector.h"
#include "engine/macro/rule_macro_list.h"
#include "engine/protocol/header_rule.h"
#include "engine/protocol/target_rule.h"
#include "platform/file_system.h"

namespace engine {

namespace {

// Why the macro text of a rule line that the engine rejected for it does
// not compile. Target rules know the macros that read the record, log
// rules only the string macros.
std::string macroFault(const common::TextLine& line, bool targetRules) {
  ReportCollector silence;
  Rule probe;
  // If even the plain rule form cannot be parsed, there is no macro text to examine and no reason
  // is given.
  if (!probe.parse(line, false)) return "";
  // An empty rule is enough, as the macros are compiled here but not run. It is declared before
  // `calls` so that it outlives the list built on it.
  TargetRule scope;
  std::unique_ptr<MacroList> calls;
  if (targetRules) {
    calls = std::make_unique<RuleMacroList>(scope);
  } else {
    calls = std::make_unique<MacroList>();
  }
  return calls->compile(probe.macro()) ? "" : calls->fault();
}

// The findings for what the engine reported while reading a definition.
void addReports(Findings& findings, const std::string& file, const ReportCollector& collector,
                bool targetRules) {
  for (const ReportCollector::Report& report : collector.reports()) {
    if (report.line == 0) continue;  // "no data lines available" and the like
    // KC01 is the general case of a dropped line; the two report texts recognised below replace
    // it.
    Finding finding{file, report.line, Severity::Error, "KC01", "", report.lineText};
    // Reports are told apart by their exact wording. If the engine's text changes, the finding
    // falls back to KC01.
    if (report.text == "wrong section format") {
      finding.code = "KC02";
      finding.text =
          "malformed section header: the engine rejects the whole file, and every "
          "translation that needs it stops";
    } else if (report.text == "line contains invalid macro(s)") {
      finding.code = "KC03";
      finding.text = "the macro text does not compile: the rule line is dropped";
      // The report does not give the reason, so the macro text is compiled again to get it.
      std::string why = macroFault({report.line, report.lineText}, targetRules);
      if (!why.empty()) finding.text += ": " + why;
    } else {
      finding.text = "rule line dropped: " + report.text;
    }
    findings.add(std::move(finding));
  }
}

// True when the engine would take `line` as a header rule (its reports
// while trying are not wanted).
bool parsesAsHeaderRule(const common::TextLine& line) {
  ReportCollector silence;
  HeaderRule probe;
  return probe.parse(line, true);
}

// The section name or the entry one table line gives on its own.
common::IniSettings::Section alone(std::string_view text) {
  common::IniSettings one;
  // The made-up section "[-]" gives an entry somewhere to belong. If `text` is itself a section
  // header, the last section is the one it opens; otherwise it is "[-]", whose pairs stay empty
  // when the line is no entry.
  if (one.addLine("[-]", '#') != common::IniSettings::LineKind::SectionHeader) return {};
  one.addLine(text, '#');
  return one.sections().back();
}

}  // namespace

bool DefinitionReader::readLines(const std::string& path, common::TextLineList& lines) {
  // Noted before the file is looked for, so a missing file counts as used too.
  used_.insert(storePath(path));
  // Tested apart from reading, to tell a missing file from one that exists but cannot be read.
  if (!platform::fileExists(path)) {
    states_[path] = State::Missing;
    return false;
  }
  if (!common::TextLineList::readFile(path, lines)) {
    states_[path] = State::Unreadable;
    return false;
  }
  states_[path] = State::Read;
  // A file without lines still counts as read; whether it is acceptable is left to the protocol.
  if (lines.empty()) empty_.insert(path);
  return true;
}

DefinitionReader::State DefinitionReader::state(const std::string& path) const {
  auto found = states_.find(path);
  // A path that was never asked for is also given as Missing.
  return found == states_.end() ? State::Missing : found->second;
}

template <class ProtocolT>
const ProtocolT* DefinitionReader::load(const std::string& path,
                                        std::map<std::string, std::unique_ptr<ProtocolT>>& cache) {
  auto found = cache.find(path);
  // The stored pointer may be null: a file that was missing, unreadable or rejected is not tried
  // again.
  if (found != cache.end()) return found->second.get();
  std::unique_ptr<ProtocolT> protocol;
  common::TextLineList lines;
  if (readLines(path, lines)) {
    protocol = std::make_unique<ProtocolT>();
    // Must exist before read() runs, as it gathers what that call reports.
    ReportCollector collector;
    // Kept for later, because the reports of a rejected file are the ones that explain the
    // rejection and must become findings first.
    bool accepted = protocol->read(lines);
    protocol->setFileName(storePath(path));
    addReports(findings_, storePath(path), collector, std::is_same_v<ProtocolT, TargetProtocol>);
    // Runs for a rejected header too, so its table entries stay available. It appends to them, and
    // the cache keeps it from running twice for a path.
    if constexpr (std::is_same_v<ProtocolT, HeaderProtocol>) checkHeaderLines(path, lines);
    if (!accepted) {
      // Replaces the Read that readLines() noted.
      states_[path] = State::Rejected;
      protocol.reset();
    }
  }
  // The cache owns the protocol; callers get a plain pointer that they must not delete.
  return cache.emplace(path, std::move(protocol)).first->second.get();
}

void DefinitionReader::checkHeaderLines(const std::string& path,
                                        const common::TextLineList& lines) {
  // The engine takes rule lines until the first table line (a section
  // header or a line holding "=" outside quotes), and table lines after it.
  using Kind = common::IniSettings::LineKind;
  std::string file = storePath(path);
  std::vector<TableEntry>& entries = tables_[path];
  common::IniSettings table;
  std::string section;
  bool takingRules = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const common::TextLine& line = lines[i];
    Kind kind = table.addLine(line.text, '#');
    // A trial parse is needed in two cases: an entry while rules are still taken, and a non-table
    // line after they have ended. A non-table line before that is an ordinary rule, which the
    // protocol has already read.
    bool rule = (kind == Kind::Entry && takingRules) || (kind == Kind::Other && !takingRules)
                    ? parsesAsHeaderRule(line)
                    : false;
    // Entries ahead of the first section header are stored with an empty section name.
    if (kind == Kind::SectionHeader) section = alone(line.text).name;
    if (kind == Kind::Entry) {
      common::IniSettings::Section entry = alone(line.text);
      if (!entry.pairs.empty()) {
        // The line number and text are kept so that later checks can point at the entry.
        entries.push_back(
            {section, entry.pairs.back().first, entry.pairs.back().second, line.number, line.text});
      }
      if (rule) {
        findings_.add({file, line.number, Severity::Warning, "KC04",
                       "rule line holds \"=\" and is read as a table entry; the rules end here",
                       line.text});
      }
    }
    if (kind != Kind::Other) {
      takingRules = false;
    } else if (rule) {
      findings_.add({file, line.number, Severity::Warning, "KC05",
                     "rule line after the first table line is ignored", line.text});
    }
  }
}

// Each kind of definition has its own cache, but the state is shared by path: a file loaded as two
// kinds is read twice and keeps the state of the later read.
const HeaderProtocol* DefinitionReader::header(const std::string& path) {
  return load(path, headers_);
}
const SourceProtocol* DefinitionReader::source(const std::string& path) {
  return load(path, sources_);
}
const TargetProtocol* DefinitionReader::target(const std::string& path) {
  return load(path, targets_);
}
const LogProtocol* DefinitionReader::log(const std::string& path) { return load(path, logs_); }
const ConfigurationProtocol* DefinitionReader::configuration(const std::string& path) {
  return load(path, configurations_);
}

const std::vector<TableEntry>& DefinitionReader::tableEntries(const std::string& path) const {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<TableEntry> kNone;
  auto found = tables_.find(path);
  return found == tables_.end() ? kNone : found->second;
}

}  // namespace engine
