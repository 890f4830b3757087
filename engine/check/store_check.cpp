#include "engine/check/store_check.h"

#include <set>

#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/check/definition_checks.h"
#include "engine/check/report_collector.h"
#include "engine/store/preset_map.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace engine {

namespace {

constexpr const char* kScaleFile = "config.cfg";
constexpr const char* kSubDriverFile = "subdrivs.cfg";
constexpr const char* kPlugInFile = "plugins.cfg";

// The commands (upper case) a header's CMD table can give a record;
// "ANSWER" for a sub-driver header without a CMD rule.
std::set<std::string> commandsOf(const HeaderProtocol& header,
                                 const std::vector<TableEntry>& entries, bool answers) {
  std::set<std::string> commands;
  for (const TableEntry& entry : entries) {
    if (entry.section == "CMD") commands.insert(common::toUpperAscii(entry.value));
  }
  if (answers && header.findRule("CMD") == nullptr) commands.insert("ANSWER");
  return commands;
}

// The file a configured command line starts, as the executor finds it.
std::string programOf(const std::string& commandLine) {
  std::vector<std::string> arguments = platform::splitCommandLine(commandLine);
  return arguments.empty() ? std::string() : platform::programFile(arguments[0]);
}

}  // namespace

void StoreCheck::add(const std::string& file, std::int32_t line, Severity severity,
                     const char* code, std::string text, std::string quoted) {
  findings_.add({file, line, severity, code, std::move(text), std::move(quoted)});
}

void StoreCheck::run() {
  checkStoreFiles();
  for (const std::string& mode : callerModes()) checkCallerMode(mode);
  for (const SubDriver& subDriver : configuration_.subDrivers()) checkSubDriver(subDriver);
  checkScales();
  checkPrograms();
  checkPresetMaps();
  checkUnusedFiles();
}

std::vector<std::string> StoreCheck::callerModes() const {
  // The configuration program's mode is checked where the store has it.
  std::vector<std::string> modes = {"bo"};
  if (platform::fileExists(".\\protocol\\gui\\header.def")) modes.emplace_back("gui");
  return modes;
}

const std::vector<StoreCheck::Record>& StoreCheck::recordsOf(const std::string& file) {
  auto found = records_.find(file);
  if (found != records_.end()) return found->second;
  std::vector<Record>& records = records_[file];
  common::TextLineList lines;
  if (!common::TextLineList::readFile(".\\" + file, lines)) return records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view text = common::trimBlanks(lines[i].text);
    if (text.empty() || text[0] == '#') continue;
    Record record{lines[i].number, lines[i].text, {}};
    if (common::RecordFile::parseRecordLine(lines[i].text, record.fields) ==
        common::TextFile::kOk) {
      records.push_back(std::move(record));
    }
  }
  return records;
}

const StoreCheck::Record* StoreCheck::scaleRecord(std::int32_t number) {
  for (const Record& record : recordsOf(kScaleFile)) {
    if (!record.fields.empty() && common::parseDecimalInt(record.fields[0]) == number) {
      return &record;
    }
  }
  return nullptr;
}

const StoreCheck::Record* StoreCheck::subDriverRecord(const std::string& tag) {
  for (const Record& record : recordsOf(kSubDriverFile)) {
    if (record.fields.size() > 1 && common::toLowerAscii(record.fields[1]) == tag) return &record;
  }
  return nullptr;
}

void StoreCheck::checkStoreFiles() {
  for (const char* file : {"vexo.ini", kScaleFile, kSubDriverFile, kPlugInFile}) {
    common::TextLineList lines;
    if (!platform::fileExists(std::string(".\\") + file) ||
        !common::TextLineList::readFile(std::string(".\\") + file, lines)) {
      add(file, 0, Severity::Error, "KC15",
          "missing or unreadable: the engine stops at start-up without it");
    }
  }
  {
    ReportCollector collector;
    configuration_.load(".\\config.cfg", ".\\subdrivs.cfg");
    for (const ReportCollector::Report& report : collector.reports()) {
      bool subDrivers = report.text == "subdriver tag already in use";
      bool fieldCount = report.component == static_cast<int>(Component::Scale);
      add(subDrivers ? kSubDriverFile : kScaleFile, 0,
          fieldCount ? Severity::Error : Severity::Warning, fieldCount ? "KC13" : "KC16",
          (fieldCount ? "" : "record dropped: ") + report.text);
    }
  }
  for (const Record& record : recordsOf(kSubDriverFile)) {
    if (record.fields.size() >= 7) continue;
    add(kSubDriverFile, record.line, Severity::Warning, "KC16",
        "record dropped: fewer than seven fields", record.text);
  }
  ReportCollector collector;
  if (platform::fileExists(std::string(".\\") + kPlugInFile) && !plugIns_.load(".\\plugins.cfg")) {
    for (const ReportCollector::Report& report : collector.reports()) {
      add(kPlugInFile, 0, Severity::Error, "KC16", "the engine stops at start-up: " + report.text);
    }
  }
}

void StoreCheck::checkCallerMode(const std::string& mode) {
  const std::string folder = ".\\protocol\\" + mode + "\\";
  const std::string headerPath = folder + "header.def";
  const HeaderProtocol* header = reader_.header(headerPath);
  if (header == nullptr) {
    add(storePath(headerPath), 0, Severity::Error, "KC15",
        "missing or unreadable: the engine cannot read the commands of caller mode " + mode);
    return;
  }
  const std::vector<TableEntry>& entries = reader_.tableEntries(headerPath);
  std::set<std::string> commands = commandsOf(*header, entries, false);
  std::set<std::string> servedTags;
  for (const Scale& scale : configuration_.scales()) servedTags.insert(scale.subDriverTag);
  for (const TableEntry& entry : entries) {
    if (entry.section != "DATATYPE") continue;
    const std::string sourcePath = folder + entry.value;
    if (!platform::fileExists(sourcePath)) {
      add(storePath(headerPath), entry.line, Severity::Error, "KC06",
          "data type " + entry.key + " names " + storePath(sourcePath) + ", which does not exist",
          entry.lineText);
      continue;
    }
    const SourceProtocol* source = reader_.source(sourcePath);
    std::vector<const TargetProtocol*> targets;
    for (const SubDriver& subDriver : configuration_.subDrivers()) {
      if (servedTags.count(subDriver.tag) == 0) continue;  // no command can reach it
      const std::string targetPath = ".\\protocol\\" + subDriver.tag + "\\" + entry.value;
      if (!platform::fileExists(targetPath)) {
        add(storePath(headerPath), entry.line, Severity::Warning, "KC17",
            "sub-driver " + subDriver.tag + " has no " + storePath(targetPath) +
                ": commands of this data type for its scales fail",
            entry.lineText);
        continue;
      }
      const TargetProtocol* target = reader_.target(targetPath);
      if (target == nullptr) continue;
      targets.push_back(target);
      checkTargetKeys({header, source, target, commands}, findings_);
      checkTargetSections({header, source, target, commands}, findings_);
    }
    if (source != nullptr) checkUnreadSourceKeys(*source, targets, findings_);
  }
}

void StoreCheck::checkSubDriver(const SubDriver& subDriver) {
  const std::string& tag = subDriver.tag;
  const std::string folder = ".\\protocol\\" + tag + "\\";
  const std::string headerPath = folder + "header.def";
  if (const HeaderProtocol* header = reader_.header(headerPath)) {
    const std::vector<TableEntry>& entries = reader_.tableEntries(headerPath);
    std::set<std::string> commands = commandsOf(*header, entries, true);
    for (const TableEntry& entry : entries) {
      if (entry.section != "DATATYPE") continue;
      const std::string sourcePath = folder + entry.value;
      if (!platform::fileExists(sourcePath)) {
        add(storePath(headerPath), entry.line, Severity::Error, "KC06",
            "data type " + entry.key + " names " + storePath(sourcePath) + ", which does not exist",
            entry.lineText);
        continue;
      }
      const SourceProtocol* source = reader_.source(sourcePath);
      std::vector<const TargetProtocol*> targets;
      for (const std::string& mode : callerModes()) {
        const std::string targetPath = ".\\protocol\\" + mode + "\\" + entry.value;
        if (!platform::fileExists(targetPath)) {
          add(storePath(headerPath), entry.line, Severity::Warning, "KC17",
              "caller mode " + mode + " has no " + storePath(targetPath) +
                  ": answers of this data type cannot be translated back",
              entry.lineText);
          continue;
        }
        const TargetProtocol* target = reader_.target(targetPath);
        if (target == nullptr) continue;
        targets.push_back(target);
        checkTargetKeys({header, source, target, commands}, findings_);
        checkTargetSections({header, source, target, commands}, findings_);
      }
      if (source != nullptr) checkUnreadSourceKeys(*source, targets, findings_);
    }
  } else {
    add(storePath(headerPath), 0, Severity::Error, "KC15",
        "missing or unreadable: the answers of sub-driver " + tag + " cannot be read");
  }
  if (const LogProtocol* log = reader_.log(folder + "log.def")) {
    checkLogSections(*log, findings_);
  } else {
    add(storePath(folder + "log.def"), 0, Severity::Error, "KC15",
        "missing or unreadable: the log of sub-driver " + tag + " cannot be read (UM14)");
  }
  if (reader_.configuration(folder + "config\\confgen.def") == nullptr) {
    add(storePath(folder + "config\\confgen.def"), 0, Severity::Error, "KC15",
        "missing or unreadable: no configuration file can be made for sub-driver " + tag);
  }
}

void StoreCheck::checkScales() {
  for (const Scale& scale : configuration_.scales()) {
    // Read with the scales, for the sub-driver specific fields.
    reader_.markUsed(".\\protocol\\" + scale.subDriverTag + "\\config\\config.def");
    const Record* record = scaleRecord(scale.number);
    std::int32_t line = record != nullptr ? record->line : 0;
    std::string quoted = record != nullptr ? record->text : "";
    std::string name = "scale " + std::to_string(scale.number);
    if (configuration_.subDriver(scale.subDriverTag) == nullptr) {
      add(kScaleFile, line, Severity::Error, "KC11",
          name + " names sub-driver \"" + scale.subDriverTag + "\", which " + kSubDriverFile +
              " does not have: its commands are never sent (US2)",
          quoted);
      continue;
    }
    ReportCollector collector;
    std::string generated;
    configuration_.generateLine(scale.number, generated);
    if (!collector.hasStatus("US3")) continue;
    std::string text = name + " cannot be configured for its sub-driver (US3): ";
    text += collector.reports().empty() ? "a field has no value and its rule no default"
                                        : collector.reports().front().text;
    add(kScaleFile, line, Severity::Error, "KC13", std::move(text), quoted);
  }
}

void StoreCheck::checkPrograms() {
  std::set<std::string> servedTags;
  for (const Scale& scale : configuration_.scales()) servedTags.insert(scale.subDriverTag);
  for (const SubDriver& subDriver : configuration_.subDrivers()) {
    if (servedTags.count(subDriver.tag) == 0) continue;
    std::string program = programOf(subDriver.workFolder + subDriver.program);
    if (platform::isRunnable(program)) continue;
    const Record* record = subDriverRecord(subDriver.tag);
    add(kSubDriverFile, record != nullptr ? record->line : 0, Severity::Error, "KC12",
        "the program of sub-driver " + subDriver.tag + " (" + program +
            ") does not exist or cannot be run (US1)",
        record != nullptr ? record->text : "");
  }
  for (const PlugIn* plugIn : plugIns_.all()) {
    std::string program = programOf(plugIn->program + plugIn->arguments);
    if (platform::isRunnable(program)) continue;
    add(kPlugInFile, 0, Severity::Error, "KC12",
        std::string(plugIn->type == 0 ? "pre" : "post") + " plug-in of " + plugIn->key + " (" +
            program + ") does not exist or cannot be run");
  }
}

void StoreCheck::checkPresetMaps() {
  // Only preset commands read the maps.
  bool presetCommands = false;
  for (const std::string& mode : callerModes()) {
    for (const TableEntry& entry : reader_.tableEntries(".\\protocol\\" + mode + "\\header.def")) {
      presetCommands |= entry.section == "DATATYPE" && entry.value == "preset.def";
    }
  }
  PresetMap maps(configuration_);
  for (const Scale& scale : configuration_.scales()) {
    std::string map = maps.mapFileName(std::to_string(scale.number));
    reader_.markUsed(map);
    if (!presetCommands || platform::fileExists(map)) continue;
    const Record* record = scaleRecord(scale.number);
    add(kScaleFile, record != nullptr ? record->line : 0, Severity::Warning, "KC18",
        "the preset map of scale " + std::to_string(scale.number) + " (" + storePath(map) +
            ") does not exist: its preset commands fail (UM17)",
        record != nullptr ? record->text : "");
  }
}

void StoreCheck::checkUnusedFiles() {
  for (const char* folder : {"protocol", "presets"}) {
    for (const std::string& file : platform::filesUnder(std::string(".\\") + folder)) {
      std::string path = std::string(folder) + "/" + file;
      if (reader_.used().count(path) != 0) continue;
      add(path, 0, Severity::Note, "KC14", "no file of the store names this file: it is not used");
    }
  }
}

}  // namespace engine
