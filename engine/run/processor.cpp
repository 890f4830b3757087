#include "engine/run/processor.h"

#include "common/text_line_list.h"
#include "engine/store/department_to_scale.h"
#include "engine/store/preset_map.h"

namespace engine {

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
  runStatus().name = name;
  reportStatus(code);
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
  if (!common::TextLineList::readFile(sourceFile, source)) {
    return failReading(StatusCode::UM13, sourceFile, "reading source file failed");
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
