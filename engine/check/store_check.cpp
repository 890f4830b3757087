/*
 * Checks a whole store by loading it with the engine's own classes and turning what is absent,
 * malformed or inconsistent into coded findings. Line ends and the journal are checked in any
 * case; then the start-up files are loaded, and a failure there ends the check. The tags that
 * scales name decide which sub-drivers are looked at. The definition checks fill state that later
 * steps use: the reader's used files and table entries, and the commands gathered for each target.
 * The search for unused files comes last, because it reports what no earlier step has asked for.
 */
#include "engine/check/store_check.h"

#include <algorithm>
#include <set>

#include "common/delivery_journal.h"
#include "common/line_ends.h"
#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/check/definition_checks.h"
#include "engine/check/report_collector.h"
#include "engine/store/preset_map.h"
#include "platform/file_system.h"
#include "platform/os_file.h"
#include "platform/process.h"

namespace engine {

namespace {

constexpr const char* kScaleFile = "config.cfg";
constexpr const char* kSubDriverFile = "subdrivs.cfg";
constexpr const char* kPlugInFile = "plugins.cfg";

// The entries of a header's CMD table, whose values are the commands a
// record can have; "ANSWER" (at line 0) for a sub-driver header without a
// CMD rule.
std::vector<TableEntry> commandEntriesOf(const HeaderProtocol& header,
                                         const std::vector<TableEntry>& entries, bool answers) {
  std::vector<TableEntry> commands;
  for (const TableEntry& entry : entries) {
    if (entry.section == "CMD") commands.push_back(entry);
  }
  if (answers && header.findRule("CMD") == nullptr)
    commands.push_back({"CMD", "", "ANSWER", 0, ""});
  return commands;
}

// The whole of `file`; false when it does not exist or cannot be read.
bool readWhole(const std::string& file, std::string& bytes) {
  platform::OsFile input;
  if (!input.open(file, platform::OpenMode::ReadBinary)) return false;
  for (;;) {
    // Zero marks the end of the file. A failure part way gives false, so a file read only in part
    // is not judged by its first piece.
    long got = input.readSome(bytes, 65536);
    if (got < 0) return false;
    if (got == 0) return true;
  }
}

// The file a configured command line starts, as the executor finds it.
std::string programOf(const std::string& commandLine) {
  std::vector<std::string> arguments = platform::splitCommandLine(commandLine);
  // Only the first argument names the program; a command line without arguments gives an empty
  // name, as there is no arguments[0] to look at.
  return arguments.empty() ? std::string() : platform::programFile(arguments[0]);
}

}  // namespace

void StoreCheck::add(const std::string& file, std::int32_t line, Severity severity,
                     const char* code, std::string text, std::string quoted) {
  findings_.add({file, line, severity, code, std::move(text), std::move(quoted)});
}

void StoreCheck::run() {
  // These two steps need nothing loaded, so they report even on a store that cannot start.
  checkLineEnds();
  checkJournal();
  // A store the engine stops on at start-up is not checked further: what
  // follows would be about files the engine never reaches.
  if (!checkStoreFiles()) return;
  // Filled before the loops below, because checkCallerMode(), the loop over the sub-drivers and
  // later checkPrograms() all look tags up in it.
  for (const Scale& scale : configuration_.scales()) servedTags_.insert(scale.subDriverTag);
  for (const std::string& mode : callerModes()) checkCallerMode(mode);
  for (const SubDriver& subDriver : configuration_.subDrivers()) {
    // A sub-driver only runs when some scale sends through it.
    if (servedTags_.count(subDriver.tag) != 0) checkSubDriver(subDriver);
  }
  checkSectionsReached();
  checkScales();
  checkLines();
  checkPrograms();
  checkPresetMaps();
  checkUnusedFiles();
}

// A journal the engine cannot read whole is never written over, and every
// run then fails on it.
void StoreCheck::checkJournal() {
  common::DeliveryJournal journal;
  std::string error;
  if (journal.read(common::DeliveryJournal::kFileName, error)) return;
  add(common::DeliveryJournal::kFileName, 0, Severity::Error, "KC25",
      error + ": every run ends with UD16 until it is mended or removed");
}

void StoreCheck::checkLineEnds() {
  // The names are written the way findings show them, so one string both opens the file and labels
  // the finding.
  std::vector<std::string> files = {"vexo.ini",  kScaleFile,       kSubDriverFile,
                                    kPlugInFile, "plupresets.dat", "afd.cfg",
                                    "clerk.dat", "headfoot.dat",   "Newstrailer.dat"};
  for (const char* folder : {"protocol", "presets"}) {
    for (const std::string& file : platform::filesUnder(std::string(".\\") + folder)) {
      // The keyboard pictures beside the preset maps are no text.
      if (!file.ends_with(".bmp")) files.push_back(std::string(folder) + "/" + file);
    }
  }
  for (const std::string& file : files) {
    std::string bytes;
    // A file that cannot be read is passed over here; checkStoreFiles() reports the start-up files
    // among them.
    if (!readWhole(file, bytes)) continue;
    std::optional<common::LineEndFault> fault = common::firstLineEndFault(bytes);
    if (!fault) continue;
    add(file, fault->line, Severity::Error, "KC19",
        fault->kind == common::LineEndFault::Kind::LfAlone
            ? "this line ends in LF alone, not CR LF: the programs read the file only in part"
            : "no CR LF ends this line (CR alone ends none): the programs do not read it, nor "
              "what follows");
  }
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
  // The entry is made before the file is read, so a file that cannot be read is remembered as
  // having no records and is not tried again.
  std::vector<Record>& records = records_[file];
  common::TextLineList lines;
  if (!common::TextLineList::readFile(".\\" + file, lines)) return records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view text = common::trimBlanks(lines[i].text);
    // The trimmed text serves only to recognise blank and "#" lines; the record itself is parsed
    // from the line as it stands.
    if (text.empty() || text[0] == '#') continue;
    Record record{lines[i].number, lines[i].text, {}, false};
    record.malformed =
        common::RecordFile::parseRecordLine(lines[i].text, record.fields) != common::TextFile::kOk;
    records.push_back(std::move(record));
    if (records.back().malformed) break;  // the engine's reading stops here
  }
  return records;
}

const StoreCheck::Record* StoreCheck::scaleRecord(std::int32_t number) {
  for (const Record& record : recordsOf(kScaleFile)) {
    if (record.fields.size() >= 9 && common::parseDecimalInt(record.fields[0]) == number) {
      return &record;
    }
  }
  return nullptr;
}

// Only the record's field is lowered, so the tag passed in must be lower case already: "skap"
// finds a record with "SKAP", but "SKAP" finds none. Seven fields are required, as a shorter
// record is dropped on loading.
const StoreCheck::Record* StoreCheck::subDriverRecord(const std::string& tag) {
  for (const Record& record : recordsOf(kSubDriverFile)) {
    if (record.fields.size() >= 7 && common::toLowerAscii(record.fields[1]) == tag) return &record;
  }
  return nullptr;
}

// Loads the settings, scales, sub-drivers and plug-ins that the later checks work on. A failure is
// only noted in the result and the remaining files are still looked at, so one check lists the
// problems of them all.
bool StoreCheck::checkStoreFiles() {
  bool started = true;
  for (const char* file : {"vexo.ini", kScaleFile, kSubDriverFile, kPlugInFile}) {
    common::TextLineList lines;
    if (!platform::fileExists(std::string(".\\") + file) ||
        !common::TextLineList::readFile(std::string(".\\") + file, lines)) {
      add(file, 0, Severity::Error, "KC15",
          "missing or unreadable: the engine stops at start-up without it");
      started = false;
    } else if (std::string(file) == "vexo.ini") {
      // Kept for checkSubDriver(), which hands the settings to the check of the log sections.
      settings_.parse(lines);
    }
  }
  for (const char* file : {kScaleFile, kSubDriverFile, kPlugInFile}) {
    const std::vector<Record>& records = recordsOf(file);
    // recordsOf() stops at the first malformed record, so if a file has one it is the last. This
    // loop only reports; whether the start fails is decided by the loads below.
    if (records.empty() || !records.back().malformed) continue;
    add(file, records.back().line, Severity::Error, "KC16",
        "malformed record: the engine stops at start-up", records.back().text);
  }
  {
    // The collector hears reports only while it is in scope, so it must be made before the load.
    // The braces end it before the one for the plug-ins takes over.
    ReportCollector collector;
    // Combined with &= so that a load that succeeds does not wipe out an earlier failure.
    started &= configuration_.load(".\\config.cfg", ".\\subdrivs.cfg") == 0;
    for (const ReportCollector::Report& report : collector.reports()) {
      // The report names no file, so its text and component decide: this exact text puts it in
      // subdrivs.cfg, anything else in config.cfg. A report of the Scale component becomes error
      // KC13, the others warning KC16. If the engine's wording changes, this string must change
      // with it.
      bool subDrivers = report.text == "subdriver tag already in use";
      bool fieldCount = report.component == static_cast<int>(Component::Scale);
      add(subDrivers ? kSubDriverFile : kScaleFile, 0,
          fieldCount ? Severity::Error : Severity::Warning, fieldCount ? "KC13" : "KC16",
          (fieldCount ? "" : "record dropped: ") + report.text);
    }
  }
  for (const Record& record : recordsOf(kSubDriverFile)) {
    // A malformed record was reported above. One with six fields parses well and is caught only
    // here.
    if (record.malformed || record.fields.size() >= 7) continue;
    add(kSubDriverFile, record.line, Severity::Warning, "KC16",
        "record dropped: fewer than seven fields", record.text);
  }
  ReportCollector collector;
  // Loaded only when it exists, since a missing file has been reported above and has already made
  // the result false.
  if (platform::fileExists(std::string(".\\") + kPlugInFile) && !plugIns_.load(".\\plugins.cfg")) {
    started = false;
    for (const ReportCollector::Report& report : collector.reports()) {
      add(kPlugInFile, 0, Severity::Error, "KC16", "the engine stops at start-up: " + report.text);
    }
  }
  return started;
}

// Tells whether a definition file can be used and otherwise reports KC15, with the need as the
// consequence. The reader must have been asked for the path before, as only the outcome of that
// reading is looked up. With linesNeeded, a file that was read but holds no complete line fails
// too.
bool StoreCheck::usable(const std::string& path, const std::string& need, bool linesNeeded) {
  using State = DefinitionReader::State;
  State state = reader_.state(path);
  if (state == State::Rejected) return false;  // reported where the header is malformed
  if (state == State::Read && !(linesNeeded && reader_.holdsNoLine(path))) return true;
  // The state Read gets this far only for a file without a complete line, hence the last choice.
  const char* why = state == State::Missing      ? "missing"
                    : state == State::Unreadable ? "unreadable"
                                                 : "holds no line ending in CR LF";
  add(storePath(path), 0, Severity::Error, "KC15", std::string(why) + ": " + need);
  return false;
}

void StoreCheck::checkCallerMode(const std::string& mode) {
  std::vector<std::string> targetFolders;
  for (const SubDriver& subDriver : configuration_.subDrivers()) {
    if (servedTags_.count(subDriver.tag) != 0) targetFolders.push_back(subDriver.tag);
  }
  // The caller mode's folder holds the source and each sub-driver's folder the target: for mode
  // "bo", .\protocol\bo\plu.def is paired with .\protocol\skap\plu.def. checkSubDriver() pairs
  // them the other way round for the answers.
  checkDataTypes(mode, false, targetFolders, "sub-driver");
}

void StoreCheck::checkSubDriver(const SubDriver& subDriver) {
  const std::string& tag = subDriver.tag;
  const std::string folder = ".\\protocol\\" + tag + "\\";
  // Answers come back only for reads, and of the caller modes only the back
  // office reads: the configuration program's records all write or delete.
  checkDataTypes(tag, true, {"bo"}, "caller mode");
  // The configuration program offers the sub-driver's scale types from here.
  reader_.markUsed(folder + "config\\types.dat");
  // May be nullptr, so it is used only after usable() has confirmed that the file was read.
  const LogProtocol* log = reader_.log(folder + "log.def");
  if (usable(folder + "log.def", "the log of sub-driver " + tag + " cannot be interpreted")) {
    checkLogSections(*log, settings_, findings_);
  }
  // The result is not needed, but the call must stay: it reads the file and counts it as used, and
  // usable() then looks up how that went.
  reader_.configuration(folder + "config\\confgen.def");
  usable(folder + "config\\confgen.def", "no configuration file can be made for sub-driver " + tag);
}

// Follows the DATATYPE table of one header. An entry names a source file in the header's own
// folder and, under the same name, a target file in each target folder. A file that is absent is
// reported at the entry's line in the header, and one that cannot be used is left out of the
// comparisons.
void StoreCheck::checkDataTypes(const std::string& folderName, bool answers,
                                const std::vector<std::string>& targetFolders,
                                const char* targetKind) {
  const std::string folder = ".\\protocol\\" + folderName + "\\";
  const std::string headerPath = folder + "header.def";
  // Must come before usable() and tableEntries(), which only look up what this reading left
  // behind.
  const HeaderProtocol* header = reader_.header(headerPath);
  if (!usable(headerPath,
              answers ? "the answers of sub-driver " + folderName + " cannot be read"
                      : "the commands of caller mode " + folderName + " cannot be read",
              true)) {
    return;
  }
  const std::vector<TableEntry>& entries = reader_.tableEntries(headerPath);
  std::vector<TableEntry> commandEntries = commandEntriesOf(*header, entries, answers);
  std::set<std::string> commands;  // compared exactly, as the engine does
  for (const TableEntry& entry : commandEntries) commands.insert(entry.value);
  for (const TableEntry& entry : entries) {
    if (entry.section != "DATATYPE") continue;
    const std::string sourcePath = folder + entry.value;
    // Asked before the reader is, so that a missing file is reported at the header line that names
    // it (KC06) and not as KC15 at the file itself.
    if (!platform::fileExists(sourcePath)) {
      add(storePath(headerPath), entry.line, Severity::Error, "KC06",
          "data type " + entry.key + " names " + storePath(sourcePath) + ", which does not exist",
          entry.lineText);
      continue;
    }
    const SourceProtocol* source = reader_.source(sourcePath);
    if (!usable(sourcePath, "the " + std::string(answers ? "answers" : "commands") +
                                " of data type " + entry.key + " fail")) {
      continue;
    }
    // Answers are left out, since the preset database follows commands.
    if (!answers) checkPresetDataType(entry, *source, storePath(headerPath));
    DataTypeDefinitions definitions{header, source, {}};
    for (const std::string& targetFolder : targetFolders) {
      const std::string targetPath = ".\\protocol\\" + targetFolder + "\\" + entry.value;
      if (!platform::fileExists(targetPath)) {
        add(storePath(headerPath), entry.line, Severity::Warning, "KC17",
            std::string(targetKind) + " " + targetFolder + " has no " + storePath(targetPath) +
                (answers ? ": answers of this data type cannot be translated back"
                         : ": commands of this data type for its scales fail"),
            entry.lineText);
        continue;
      }
      const TargetProtocol* target = reader_.target(targetPath);
      if (!usable(targetPath, "translations of data type " + entry.key + " fail")) continue;
      definitions.targets.push_back(target);
      // Gathered here and checked later, because one target can serve several headers: if "bo"
      // brings WRITE and "gui" brings DELETE, its sections have to be measured against both.
      targetCommands_[target].insert(commands.begin(), commands.end());
    }
    // These checks see only the targets that could be read. When there are none they still run,
    // with an empty list.
    checkTargetKeys(definitions, findings_);
    checkUnreadSourceKeys(*source, definitions.targets, findings_);
    checkCommandSections(definitions, commandEntries, storePath(headerPath), findings_);
  }
}

void StoreCheck::checkPresetDataType(const TableEntry& entry, const SourceProtocol& source,
                                     const std::string& headerFile) {
  // The preset database follows the commands of the data type named
  // exactly "plu.def"; another name for PLU records leaves it behind.
  if (entry.value == "plu.def") return;
  // PLU records carry a PLU number and name (a preset names a PLU too).
  bool number = false;
  bool name = false;
  for (const auto& rule : source.rules()) {
    number |= rule->key() == "PLUNR";
    name |= rule->key() == "PLUNAME";
  }
  if (!number || !name) return;
  add(headerFile, entry.line, Severity::Note, "KC22",
      "data type " + entry.key + " reads PLU records from " + entry.value +
          ": only the commands WRITE and DELETE of a data type named plu.def keep "
          "plupresets.dat up to date",
      entry.lineText);
}

void StoreCheck::checkSectionsReached() {
  // Needs the complete command sets, so it must run after the last call of checkDataTypes().
  for (const auto& [target, commands] : targetCommands_) {
    checkTargetSections(*target, commands, findings_);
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
    // A new collector for each scale keeps the reports on one from explaining the failure of
    // another.
    ReportCollector collector;
    std::string generated;
    // Only success or failure counts here; the generated line itself is not used.
    if (configuration_.generateLine(scale.number, generated)) continue;
    std::string why = "a field has no value and its rule no default";
    for (const ReportCollector::Report& report : collector.reports()) {
      // Reports that name a source line are skipped. Of several without one the last is taken, and
      // with none the text set above stays.
      if (report.line == 0) why = report.text;  // the generation's own report
    }
    std::string text = name;
    text += " cannot be configured for its sub-driver (its configuration file stays empty): ";
    text += why;
    add(kScaleFile, line, Severity::Error, "KC13", std::move(text), quoted);
  }
}

void StoreCheck::checkLines() {
  // The connection of a scale is the first of its sub-driver's own values
  // (a serial line's port, a network scale's address); a slave uses its
  // master's.
  std::map<std::string, std::map<std::string, const Scale*>> masterOn;  // tag, connection
  std::map<std::string, std::vector<std::int32_t>> mastersOf;           // tag
  for (const Scale& scale : configuration_.scales()) {
    // A master number other than 0 makes the scale a slave. A scale whose sub-driver is unknown
    // already has its KC11 from checkScales().
    if (scale.master != 0 || configuration_.subDriver(scale.subDriverTag) == nullptr) continue;
    mastersOf[scale.subDriverTag].push_back(scale.number);
    // A scale without a connection stays in the list of masters but cannot clash, so two empty
    // values do not count as the same line.
    if (scale.subDriverValues.empty() || scale.subDriverValues.front().value.empty()) continue;
    const std::string& connection = scale.subDriverValues.front().value;
    // An existing entry is left alone, so it keeps the first scale found on that connection: with
    // scales 1, 2 and 3 all on "COM1", 2 and 3 are each reported against 1.
    auto [first, added] = masterOn[scale.subDriverTag].emplace(connection, &scale);
    if (added) continue;
    const Record* record = scaleRecord(scale.number);
    add(kScaleFile, record != nullptr ? record->line : 0, Severity::Error, "KC23",
        "scale " + std::to_string(scale.number) + " has the connection \"" + connection +
            "\" of scale " + std::to_string(first->second->number) + " (sub-driver " +
            scale.subDriverTag +
            "): what is sent to either reaches the one scale there; give it a connection of its "
            "own, or make it a slave of scale " +
            std::to_string(first->second->number),
        record != nullptr ? record->text : "");
  }
  for (const auto& [tag, masters] : mastersOf) {
    // Counts different connections, not masters: scales 1 and 2 on "A" and 3 on "B" make two
    // lines. A tag whose masters have no connection gets an empty map here and counts 0.
    std::size_t lines = masterOn[tag].size();
    if (lines < 2 || configuration_.configurationNamesScale(tag)) continue;
    std::string scales;
    for (std::int32_t number : masters) {
      scales += (scales.empty() ? "" : ", ") + std::to_string(number);
    }
    const Record* record = subDriverRecord(tag);
    add(kSubDriverFile, record != nullptr ? record->line : 0, Severity::Note, "KC24",
        "sub-driver " + tag + " serves " + std::to_string(lines) + " lines (scales " + scales +
            " and their slaves); its configuration names no scale, so each line gets batches "
            "of its own, numbered on from one line to the next",
        record != nullptr ? record->text : "");
  }
}

void StoreCheck::checkPrograms() {
  for (const SubDriver& subDriver : configuration_.subDrivers()) {
    if (servedTags_.count(subDriver.tag) == 0) continue;
    // Folder and program are joined as they stand, so the folder must bring its own separator.
    // Arguments after the program are cut off by programOf().
    std::string program = programOf(subDriver.workFolder + subDriver.program);
    if (platform::isRunnable(program)) continue;
    const Record* record = subDriverRecord(subDriver.tag);
    add(kSubDriverFile, record != nullptr ? record->line : 0, Severity::Error, "KC12",
        "the program of sub-driver " + subDriver.tag + " (" + program +
            ") does not exist or cannot be run (US1)",
        record != nullptr ? record->text : "");
  }
  std::vector<std::string> modes = callerModes();
  for (const PlugIn* plugIn : plugIns_.all()) {
    // The key is matched against sub-driver tags and caller modes alike; a plug-in that fits
    // neither is not run for this store, so its program is not looked for.
    bool runs = servedTags_.count(plugIn->key) != 0 ||
                std::find(modes.begin(), modes.end(), plugIn->key) != modes.end();
    if (!runs) continue;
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
    // The entries are there because checkCallerMode() has read these headers, so this step must
    // stay behind it in run().
    for (const TableEntry& entry : reader_.tableEntries(".\\protocol\\" + mode + "\\header.def")) {
      presetCommands |= entry.section == "DATATYPE" && entry.value == "preset.def";
    }
  }
  PresetMap maps(configuration_);
  for (const Scale& scale : configuration_.scales()) {
    std::string map = maps.mapFileName(std::to_string(scale.number));
    reader_.markUsed(map);
    // The configuration program shows the keyboard's picture beside its map.
    if (map.size() > 4 && map.compare(map.size() - 4, 4, ".txt") == 0) {
      reader_.markUsed(map.substr(0, map.size() - 4) + ".bmp");
    }
    // Only the warning depends on preset commands. The marking above is done for each scale
    // regardless, or checkUnusedFiles() would list the maps of a store without such commands.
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
      // Put together in the form storePath() gives, such as "protocol/bo/plu.def", because that is
      // how the reader keeps the names of used files.
      std::string path = std::string(folder) + "/" + file;
      if (reader_.used().count(path) != 0) continue;
      add(path, 0, Severity::Note, "KC14", "no file of the store names this file: it is not used");
    }
  }
}

}  // namespace engine
