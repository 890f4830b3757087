#pragma once

#include <string>

#include "engine/base/record_set.h"
#include "engine/macro/translation_view.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/source_protocol_manager.h"
#include "engine/protocol/target_protocol_manager.h"
#include "engine/protocol/translation_context.h"

namespace engine {

/// Turns every record of the set into its target line: it parses the
/// record's header and data lines, then formats the rules of the record's
/// command section in its target protocol, each with the value of its key
/// (a record key first, then a header field, then a source field of the
/// same section), and stores the concatenation as the target line. The
/// macros of the target rules see the translation under way through its
/// TranslationView side.
///
/// A record fails when its command's section dropped a rule line in the
/// source or the target definition (the drop was reported when the file was
/// read), and when the target definition has no such section (UM12 naming
/// "<definition>[<section>]"): a guessed line could put a value where a
/// scale expects another.
class Translator : public TranslationView {
 public:
  Translator(const TranslationContext& context, RecordSet& records,
             SourceProtocolManager& sourceProtocols, TargetProtocolManager& targetProtocols,
             HeaderProtocol& header)
      : context_(context),
        records_(records),
        sourceProtocols_(sourceProtocols),
        targetProtocols_(targetProtocols),
        header_(header) {}
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  /// Translates the records in order; false at the first record that fails
  /// (earlier records keep their target lines). An empty set succeeds.
  bool translate();

  /// The record under the set's cursor: the record being translated.
  const DataRecord* currentRecord() const override { return records_.current(); }
  /// The value of the rule `key` in `section` of the current source protocol.
  const std::string* sourceValue(std::string_view section, std::string_view key) const override;

 private:
  bool translateRecord(DataRecord& record);

  const TranslationContext& context_;
  RecordSet& records_;
  SourceProtocolManager& sourceProtocols_;
  TargetProtocolManager& targetProtocols_;
  HeaderProtocol& header_;
  const SourceProtocol* currentSource_ = nullptr;
  std::string value_;      // reused per rule
  std::string formatted_;  // reused per rule
};

}  // namespace engine
