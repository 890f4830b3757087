#include "engine/run/processor.h"

#include <set>

#include "common/text_line_list.h"
#include "common/text_util.h"
#include "engine/store/department_to_scale.h"
#include "engine/store/preset_map.h"

namespace engine {

namespace {

// Answers are pre-translated and translated this many at a time.
constexpr std::size_t kAnswerBlock = 65536;

// Whether a definition's lines name a macro of the value store, which
// keeps a value from one record to the next.
bool namesValueStore(const common::TextLineList& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = common::toLowerAscii(lines[i].text);
    for (const char* macro : {"putv", "getv", "clrv"}) {
      if (text.find(macro) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

Processor::Processor(RecordSet& records, ConfigurationManager& configuration, PluPresetDb& presets,
                     int direction, std::string programDirectory, std::string callerMode,
                     std::string subDriverTag)
    : context_{direction, std::move(callerMode), std::move(subDriverTag)},
      programDirectory_(std::move(programDirectory)),
      records_(records),
      configuration_(configuration),
      presets_(presets),
      sourceProtocols_(context_, records),
      targetProtocols_(context_, records),
      translator_(context_, records, sourceProtocols_, targetProtocols_, header_),
      preTranslator_(context_, records, header_),
      inspector_(records, header_, sourceProtocols_),
      logInterpreter_(log_) {}

bool Processor::fail(const char* text) const {
  debugLine(Component::Processor, text);
  return false;
}

bool Processor::failReading(StatusCode code, const std::string& name, const char* text) const {
  reportStatus(code, name);
  return fail(text);
}

std::string Processor::definitionFolder() const {
  return ".\\protocol\\" + (context_.direction == 1 ? context_.callerMode : context_.subDriverTag) +
         "\\";
}

std::string Processor::reportedName(const std::string& definition) const {
  return context_.direction == 1 ? definition : context_.subDriverTag + "\\" + definition;
}

bool Processor::readDefinition(const std::string& definition, Protocol& protocol,
                               const DefinitionReports& reports) {
  std::string name = reportedName(definition);
  common::TextLineList lines;
  if (!common::TextLineList::readFile(definitionFolder() + definition, lines)) {
    return failReading(reports.unreadable, name, reports.fileFailure);
  }
  runStatus().name = name;
  if (&protocol == &header_) headerUsesValueStore_ = namesValueStore(lines);
  if (!protocol.read(lines)) return fail(reports.dataFailure);
  protocol.setFileName(name);
  return true;
}

bool Processor::run(const std::string& sourceFile, const std::string& headerDefinition,
                    const std::string& logFile, const std::string& logDefinition) {
  if (!readDefinition(headerDefinition, header_,
                      {StatusCode::UM4, "reading header protocol file failed",
                       "reading header protocol data failed"})) {
    return false;
  }
  common::TextLineList source;
  std::size_t unended = 0;
  if (!common::TextLineList::readFile(sourceFile, source, &unended)) {
    return failReading(StatusCode::UM13, sourceFile, "reading source file failed");
  }
  // The back office's text after its last CR LF (a last line without its
  // line end, or a file of LF line ends) is no line: sending the rest as
  // if all were sent would lose those commands without a word. Such an
  // input is not read to its end, and fails as one that cannot be read.
  if (context_.direction == 1 && unended != 0) {
    return failReading(StatusCode::UM13, sourceFile,
                       "source file holds text after its last line end (CR LF)");
  }
  if (context_.direction == 0 && !headerUsesValueStore_) {
    return translateAnswers(source) && interpretLog(logFile, logDefinition);
  }
  if (!preTranslator_.preTranslate(source)) return fail("pre-translating source data failed");
  source = common::TextLineList();  // the records hold what the stages need of it
  if (!sourceProtocols_.loadAll()) return fail("reading source protocol files failed");
  if (context_.direction == 1) {
    if (!inspector_.inspect()) return fail("inspecting source data failed");
    if (!DepartmentToScale(configuration_).convert(records_)) {
      return fail("department to scale conversion failed");
    }
    PresetMap(configuration_).map(records_);
    presets_.update(records_);
  }
  if (!targetProtocols_.loadAll()) return fail("reading target protocol files failed");
  if (!translator_.translate()) return fail("translating source data to target data failed");
  if (context_.direction == 1) return true;
  return interpretLog(logFile, logDefinition);
}

// Answers are translated a block at a time, so that a batch of a million
// answers holds one block's records and the target lines, not a record for
// every answer. What the run reports stays as it was when all were held:
// every line is pre-translated first (a failing line still stops the run
// before any definition is read), the definitions are read in the order
// their data types first appear, and each block is then pre-translated
// again, which reports nothing and leaves the run status as it was, before
// it is translated.
bool Processor::translateAnswers(const common::TextLineList& source) {
  answersInBlocks_ = true;
  RecordSet firstOfType;  // the first answer of each data type, in order
  std::set<std::string, std::less<>> dataTypes;
  for (std::size_t next = 0; next < source.size();) {
    records_.clear();
    if (!preTranslator_.preTranslate(source, next, kAnswerBlock)) {
      return fail("pre-translating source data failed");
    }
    for (const DataRecord& record : records_) {
      if (dataTypes.contains(record.dataType())) continue;
      dataTypes.emplace(record.dataType());
      firstOfType.addCopy(record);
    }
  }
  records_ = std::move(firstOfType);
  if (!sourceProtocols_.loadAll()) return fail("reading source protocol files failed");
  if (!targetProtocols_.loadAll()) return fail("reading target protocol files failed");
  records_.clear();
  for (std::size_t next = 0; next < source.size();) {
    RunStatus kept = runStatus();
    preTranslator_.preTranslate(source, next, kAnswerBlock);
    runStatus() = kept;
    bool translated = translator_.translate();
    keepAnswers();
    records_.clear();
    if (!translated) return fail("translating source data to target data failed");
  }
  return true;
}

void Processor::keepAnswers() {
  for (const DataRecord& record : records_) {
    answers_ += record.targetLine().text;
    answerEnds_.push_back(answers_.size());
  }
}

std::vector<std::string_view> Processor::answerTexts() const {
  std::vector<std::string_view> texts;
  if (!answersInBlocks_) {
    texts.reserve(records_.size());
    for (const DataRecord& record : records_) texts.emplace_back(record.targetLine().text);
    return texts;
  }
  texts.reserve(answerEnds_.size());
  std::size_t from = 0;
  for (std::size_t end : answerEnds_) {
    texts.emplace_back(std::string_view(answers_).substr(from, end - from));
    from = end;
  }
  return texts;
}

bool Processor::interpretLog(const std::string& logFile, const std::string& logDefinition) {
  if (!readDefinition(logDefinition, log_,
                      {StatusCode::UM14, "reading log protocol file failed",
                       "reading log protocol data failed"})) {
    return false;
  }
  common::TextLineList lines;
  if (!common::TextLineList::readFile(logFile, lines)) {
    return failReading(StatusCode::UM15, logFile, "reading log file failed");
  }
  if (!logInterpreter_.interpret(lines)) return fail("interpreting log data failed");
  return true;
}

}  // namespace engine
