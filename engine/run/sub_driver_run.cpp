#include "engine/run/sub_driver_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text_file.h"
#include "common/text_line_list.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"
#include "engine/run/processor.h"
#include "engine/run/sub_driver_batch.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace engine {

namespace {

void engineDebug(const std::string& text) { debugLine(Component::KLV, text); }

// Writes the target lines of `records` as they are stored.
bool writeTargetLines(const std::string& fileName, const RecordSet& records, bool append) {
  std::vector<std::string_view> texts;
  texts.reserve(records.size());
  for (const DataRecord& record : records) texts.emplace_back(record.targetLine().text);
  return common::TextLineList::writeTexts(fileName, texts, true, append);
}

// What a translated record still needs while the sub-drivers run: its
// scale (batches, configuration files), sub-driver and target line (work
// files, repeats, the US2 lines of records left over). The rest of its
// texts goes, so the run's records take far less room from here on.
DataRecord sentPartOf(const DataRecord& record) {
  DataRecord sent;
  sent.reserveTexts(record.scale().size() + record.subDriver().size() +
                    record.targetLine().text.size() + record.department(0).size() + 4);
  sent.setScale(record.scale());
  sent.setSubDriver(record.subDriver());
  // The journal names the back-office line a line that was not taken came
  // from, and addresses it anew to its scale.
  sent.setTargetLine({record.dataLine().number, record.targetLine().text});
  if (!record.department(0).empty()) sent.insertDepartment(0, record.department(0));
  sent.setAddressFields(record.addressFields());
  return sent;
}

bool createEmpty(const std::string& fileName) {
  common::TextFile file;
  return file.open(fileName, platform::OpenMode::WriteBinary) == common::TextFile::kOk;
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The worst of the status lines the interpretation of a batch's log
// writes, seen as the run log writes them; the lines go on to whoever
// listened before.
class BatchStatuses : public RunLogListener {
 public:
  BatchStatuses() : previous_(runLog().listener()) { runLog().setListener(this); }
  ~BatchStatuses() override { runLog().setListener(previous_); }
  BatchStatuses(const BatchStatuses&) = delete;
  BatchStatuses& operator=(const BatchStatuses&) = delete;

  void statusLine(std::string_view text) override {
    common::DeliveryResult said = common::DeliveryResult::Delivered;
    if (startsWith(text, "SNOS")) said = common::DeliveryResult::Unreachable;
    if (startsWith(text, "SMEM") || startsWith(text, "SOTH"))
      said = common::DeliveryResult::Refused;
    if (said < worst_) worst_ = said;
    if (previous_ != nullptr) previous_->statusLine(text);
  }
  void debugLine(int component, std::string_view text, const common::TextLineRef* source) override {
    if (previous_ != nullptr) previous_->debugLine(component, text, source);
  }
  common::DeliveryResult worst() const { return worst_; }

 private:
  RunLogListener* previous_;
  common::DeliveryResult worst_ = common::DeliveryResult::Delivered;
};

}  // namespace

void SubDriverRun::runAll(RecordSet& records) {
  // Each record goes, once, to the sub-driver whose tag it carries
  // (compared exactly), as the part of it still needed. A sub-driver's set
  // is made only when its turn comes, so no more than one sub-driver's
  // records stand in two arrays at once; the sub-drivers run in their
  // configured order.
  std::vector<SubDriver>& subDrivers = configuration_.subDrivers();
  const std::size_t none = subDrivers.size();  // the records of no configured sub-driver
  std::unordered_map<std::string_view, std::size_t> driverOfTag;
  for (std::size_t i = 0; i < subDrivers.size(); ++i) driverOfTag.emplace(subDrivers[i].tag, i);
  std::vector<std::size_t> driverOf(records.size(), none);
  std::vector<std::vector<std::uint32_t>> recordsOf(subDrivers.size());
  for (std::size_t j = 0; j < records.size(); ++j) {
    auto found = driverOfTag.find(records[j].subDriver());
    if (found == driverOfTag.end()) continue;
    driverOf[j] = found->second;
    recordsOf[found->second].push_back(static_cast<std::uint32_t>(j));
  }
  // Each record gives up the texts it no longer needs first, so the room
  // they took serves the sets and the answers.
  for (DataRecord& record : records) record = sentPartOf(record);
  platform::releaseFreeMemory();

  std::vector<bool> handled(subDrivers.size() + 1, false);
  for (std::size_t i = 0; i < subDrivers.size(); ++i) {
    handled[i] = true;
    if (!recordsOf[i].empty()) {
      RecordSet own;
      own.reserve(recordsOf[i].size());
      for (std::uint32_t j : recordsOf[i]) own.add(std::move(records[j]));
      recordsOf[i] = std::vector<std::uint32_t>();
      own.dropRepeatedLines([this](const DataRecord& kept, const DataRecord& next) {
        return sameLine(kept, next, configuration_);
      });
      std::string tag = subDrivers[i].tag;
      engineDebug("executing {" + tag + "}");
      runOne(tag, own);
    }
    // The answers of its batches went back to the heap in small pieces:
    // given back now, they are not counted beside the next sub-driver's set.
    platform::releaseFreeMemory();
    if (platform::breakRequested()) break;
  }
  reportLeftOver(driverOf, handled, records);
  records = RecordSet();
}

void SubDriverRun::reportLeftOver(const std::vector<std::size_t>& driverOf,
                                  const std::vector<bool>& handled, const RecordSet& records) {
  // Records of no configured sub-driver, or of one skipped after a break,
  // in the order the run had them: they are still in the run's set.
  for (std::size_t j = 0; j < driverOf.size(); ++j) {
    if (handled[driverOf[j]]) continue;
    const DataRecord& record = records[j];
    if (settings_.journal != nullptr) {
      bool stopped = driverOf[j] != handled.size() - 1;  // a sub-driver skipped after a break
      settings_.journal->addNotHanded(
          record, stopped ? common::DeliveryResult::Stopped : common::DeliveryResult::NotSent,
          stopped ? "a break came before its sub-driver ran" : "no such sub-driver");
    }
    runStatus().scale = record.scale();
    runStatus().program = record.subDriver();
    runStatus().section = record.targetLine().text;
    reportStatus(StatusCode::US2);
  }
}

std::string SubDriverRun::workFileName(char kind, const std::string& tag, int batch) {
  return std::string(1, kind) + "_" + tag + "_" + std::to_string(batch) + ".txt";
}

SubDriverRun::WorkFiles SubDriverRun::workFilesOf(const std::string& folder, const std::string& tag,
                                                  int batch) {
  return {folder + workFileName('i', tag, batch), folder + workFileName('c', tag, batch),
          folder + workFileName('o', tag, batch), folder + workFileName('l', tag, batch)};
}

void SubDriverRun::startSubDriver(const std::string& folder, const std::string& tag) {
  common::TextLineList::deleteFiles(folder, "*_" + tag + "_*.txt");
}

bool SubDriverRun::runOne(const std::string& tag, RecordSet& records) {
  SubDriver* entry = configuration_.subDriver(tag);
  if (entry == nullptr) engineDebug("cannot obtain sub-driver {" + tag + "}");
  startSubDriver(entry != nullptr ? entry->workFolder : "", tag);

  SubDriver none;  // stands in for a missing entry: no folder, no program, no limits
  const SubDriver& limits = entry != nullptr ? *entry : none;
  // A sub-driver whose configuration does not name the scale serves the
  // one line it names: it gets the records of each line in batches of their
  // own, or it would send every scale's lines down the first line.
  std::vector<RecordSet> lines;
  if (configuration_.configurationNamesScale(tag)) {
    lines.push_back(std::move(records));
  } else {
    lines = splitByLine(records, configuration_);
  }
  records = RecordSet();
  int number = 0;
  // Whatever is left of the lines when the run of the sub-driver ends early
  // was not handed to it.
  auto leftNotHanded = [&](std::size_t from, const char* reason) {
    for (std::size_t i = from; i < lines.size(); ++i) journalNotHanded(lines[i], reason);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RecordSet& line = lines[i];
    while (!line.empty()) {
      RecordSet batch;
      // None taken: a scale that is not configured ends this sub-driver's run.
      if (takeBatch(line, batch, limits.maximumRecords, limits.secondBatchLimit, configuration_) ==
          0) {
        journalNotHanded(batch, "a scale of the batch is not configured");
        leftNotHanded(i, "a scale before it is not configured");
        return true;
      }
      if (!runBatch(tag, number++, batch)) {
        leftNotHanded(i, platform::breakRequested() ? "a break came before its batch ran"
                                                    : "an earlier batch could not be written");
        return false;
      }
    }
  }
  return true;
}

void SubDriverRun::journalNotHanded(const RecordSet& records, const char* reason) const {
  if (settings_.journal == nullptr) return;
  common::DeliveryResult result = platform::breakRequested() ? common::DeliveryResult::Stopped
                                                             : common::DeliveryResult::NotSent;
  for (const DataRecord& record : records) settings_.journal->addNotHanded(record, result, reason);
}

BatchOutcomes SubDriverRun::outcomesOf(const RecordSet& batch, const std::string& logFile,
                                       bool finished) {
  common::TextLineList log;
  common::TextLineList::readFile(logFile, log);
  // Most logs say the same of every line (an empty one: all taken); only
  // the others need the lines beside them.
  if (std::optional<BatchOutcomes> same =
          sameForEveryLine(log, finished, common::DeliveryResult::Delivered))
    return std::move(*same);
  BatchFacts facts;
  facts.lines.reserve(batch.size());
  facts.scales.reserve(batch.size());
  for (const DataRecord& record : batch) {
    facts.lines.push_back(RunJournal::sentText(record));
    facts.scales.push_back(common::parseDecimalInt(record.scale()));
  }
  facts.log = &log;
  facts.finished = finished;
  return outcomesOfBatch(facts);
}

void SubDriverRun::journalStopped(const std::string& tag, const RecordSet& batch,
                                  const std::string& logFile, bool finished) const {
  if (settings_.journal == nullptr) return;
  settings_.journal->addBatch(tag, batch, outcomesOf(batch, logFile, finished));
}

bool SubDriverRun::runBatch(const std::string& tag, int number, RecordSet& batch) {
  SubDriver* entry = configuration_.subDriver(tag);
  WorkFiles files = workFilesOf(entry != nullptr ? entry->workFolder : "", tag, number);
  if (!writeTargetLines(files.input, batch, false)) {
    reportStatus(StatusCode::US8, files.input);
    engineDebug("writing input file failed");
    journalNotHanded(batch, "the sub-driver's input file could not be written");
    return false;
  }
  writeBatchConfiguration(files.configuration, batch, configuration_);

  std::string plugInArguments = "-i " + files.input + " -c " + files.configuration + " -o " +
                                files.output + " -l " + files.log;
  if (!plugIns_.runOrReport(tag, "PRE", plugInArguments, StatusCode::US4)) {
    engineDebug("could not execute pre sub-driver plug-in");
  }
  if (platform::breakRequested()) {
    journalNotHanded(batch, "a break came before its sub-driver ran");
    return false;
  }

  entry = configuration_.subDriver(tag);
  if (entry == nullptr) engineDebug("could not obtain subdriver {" + tag + "}");
  // The pre plug-in may have emptied or removed the input file.
  std::optional<std::uint64_t> inputSize = platform::fileSize(files.input);
  std::string unfinished;
  bool handed = inputSize && *inputSize > 0;
  if (inputSize && *inputSize == 0) {
    createEmpty(files.output);
    createEmpty(files.log);
  } else if (inputSize) {
    SubDriver none;
    unfinished = runSubDriver(entry != nullptr ? *entry : none, files);
  }
  if (!handed) journalNotHanded(batch, "the pre plug-in left the sub-driver no input");
  bool finished = unfinished.empty() && !platform::breakRequested();
  if (platform::breakRequested()) {
    if (handed) journalStopped(tag, batch, files.log, finished);
    return false;
  }

  if (!plugIns_.runOrReport(tag, "POST", plugInArguments, StatusCode::US5)) {
    engineDebug("could not execute post sub-driver plug-in");
  }
  if (platform::breakRequested()) {
    if (handed) journalStopped(tag, batch, files.log, finished);
    return false;
  }

  // What the log says of each line goes to the journal now, so that the
  // batch's records make room for the answers (its lines are in its work
  // files). Only a batch with lines the log says nothing of keeps them,
  // until its status lines tell how the batch went.
  bool journaled = settings_.journal != nullptr && handed;
  BatchOutcomes outcomes;
  if (journaled) outcomes = outcomesOf(batch, files.log, finished);
  auto waiting = [](const LineOutcome& o) {
    return o.kind == LineOutcome::Kind::NotKnown && o.result == common::DeliveryResult::Delivered;
  };
  bool waitsForStatus =
      journaled &&
      (outcomes.lines.empty() ? waiting(outcomes.all)
                              : std::any_of(outcomes.lines.begin(), outcomes.lines.end(), waiting));
  if (journaled && !waitsForStatus) settings_.journal->addBatch(tag, batch, outcomes);
  if (!waitsForStatus) batch = RecordSet();
  BatchStatuses statuses;
  runStatus().logFile = files.log;
  runStatus().program = tag;
  runStatus().batch = number;
  RecordSet answers;
  Processor processor(answers, configuration_, presets_, 0, settings_.programDirectory,
                      settings_.callerMode, tag);
  if (!processor.run(files.output, "header.def", files.log, "log.def")) {
    engineDebug("processing failed (sub-driver->back-office)");
  }
  if (!unfinished.empty()) reportUnfinished(tag, files.log, unfinished);
  if (waitsForStatus) {
    if (waiting(outcomes.all)) outcomes.all.result = statuses.worst();
    for (LineOutcome& outcome : outcomes.lines) {
      if (waiting(outcome)) outcome.result = statuses.worst();
    }
    settings_.journal->addBatch(tag, batch, outcomes);
  }
  return appendAnswers(processor.answerTexts());
}

void SubDriverRun::reportUnfinished(const std::string& tag, const std::string& logFile,
                                    const std::string& why) {
  // A sub-driver killed, or stopped for its time, in the middle of its
  // batch left the result lines of what it did, or none: an empty log
  // would pass for success. Its missing end is reported as a log line of
  // its own, the one after its last.
  common::TextLineList lines;
  common::TextLineList::readFile(logFile, lines);
  runStatus().line = lines.empty() ? 1 : lines[lines.size() - 1].number + 1;
  reportStatus(StatusCode::SOTH);
  engineDebug("sub-driver {" + tag + "} " + why + " before it finished");
}

std::string SubDriverRun::runSubDriver(SubDriver& entry, const WorkFiles& files) {
  Executor& executor = *entry.executor;  // its maximum time was set when the entry loaded
  executor.clearArguments();
  for (const std::string& argument :
       {std::string("-i"), files.input, std::string("-o"), files.output, std::string("-c"),
        files.configuration, std::string("-l"), files.log}) {
    executor.appendArgument(argument);
  }
  executor.setProgram(entry.workFolder + entry.program);
  if (!executor.execute()) return "";
  executor.wait();
  if (executor.overran()) {
    return "exceeded its maximum execution time of " + std::to_string(entry.maximumSeconds) + " s";
  }
  if (executor.endSignal() != 0) return "ended by signal " + std::to_string(executor.endSignal());
  return "";
}

bool SubDriverRun::appendAnswers(const std::vector<std::string_view>& answers) {
  if (common::TextLineList::writeTexts(settings_.outputFile, answers, true, true)) return true;
  reportStatus(StatusCode::UM16, settings_.outputFile);
  engineDebug("writing output file failed");
  return false;
}

}  // namespace engine
