#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/record_set.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol_manager.h"
#include "engine/protocol/target_protocol_manager.h"
#include "engine/protocol/translation_context.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"
#include "engine/translate/inspector.h"
#include "engine/translate/log_interpreter.h"
#include "engine/translate/pre_translator.h"
#include "engine/translate/translator.h"

namespace engine {

/// One translation from a source file to records, with the protocols and
/// stages it owns for that translation. Direction 1 (back-office->sub-driver)
/// translates the back office's input into the records of every sub-driver;
/// direction 0 translates a sub-driver's output back for the caller and
/// interprets its log into status lines.
class Processor {
 public:
  Processor(RecordSet& records, ConfigurationManager& configuration, PluPresetDb& presets,
            int direction, std::string programDirectory, std::string callerMode,
            std::string subDriverTag);
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  /// Runs the translation; false at the first step that fails, after its
  /// reports. Definitions are read from ".\protocol\<caller mode>\" in
  /// direction 1 and ".\protocol\<tag>\" in direction 0. The log file and
  /// log definition are used in direction 0 only.
  bool run(const std::string& sourceFile, const std::string& headerDefinition,
           const std::string& logFile, const std::string& logDefinition);

  const TranslationContext& context() const { return context_; }

  /// Direction 0: the target lines of the answers, in order, each as
  /// translated (empty for an answer not translated because the run
  /// failed first). Valid until the processor goes.
  std::vector<std::string_view> answerTexts() const;

 private:
  bool fail(const char* text) const;
  bool failReading(StatusCode code, const std::string& name, const char* text) const;
  /// How the reading of one definition file reports its failures.
  struct DefinitionReports {
    StatusCode unreadable;    ///< recorded, with the reported name, when the file cannot be read
    const char* fileFailure;  ///< debug line then
    const char* dataFailure;  ///< debug line when the protocol rejects the lines
  };
  /// Reads the definition file `definition` of this direction into
  /// `protocol` and names the protocol after it; false after the reports.
  bool readDefinition(const std::string& definition, Protocol& protocol,
                      const DefinitionReports& reports);
  bool interpretLog(const std::string& logFile, const std::string& logDefinition);
  /// Direction 0, a block of answers at a time (see processor.cpp).
  bool translateAnswers(const common::TextLineList& source);
  /// Keeps the target lines of the block's answers.
  void keepAnswers();
  /// The folder of this direction's definitions and the prefix of their reported names.
  std::string definitionFolder() const;
  std::string reportedName(const std::string& definition) const;

  TranslationContext context_;
  std::string programDirectory_;
  RecordSet& records_;
  ConfigurationManager& configuration_;
  PluPresetDb& presets_;
  SourceProtocolManager sourceProtocols_;
  TargetProtocolManager targetProtocols_;
  HeaderProtocol header_;
  Translator translator_;
  PreTranslator preTranslator_;
  Inspector inspector_;
  LogProtocol log_;
  LogInterpreter logInterpreter_;
  // The header definition names a macro of the value store, which lives
  // across records: its answers are then pre-translated once, all at once.
  bool headerUsesValueStore_ = false;
  bool answersInBlocks_ = false;
  std::string answers_;  // the kept target lines, one after another
  std::vector<std::size_t> answerEnds_;
};

}  // namespace engine
