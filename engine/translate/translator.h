#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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
  // Where the value of a target rule's key comes from: a record key, a
  // header rule or a rule of the source section. It depends only on the
  // target rule (its section and key) and the source definition, neither of
  // which changes once read, so it is looked up once and not per record.
  struct KeySource {
    bool recordKey = false;
    const HeaderRule* header = nullptr;
    const SourceRule* source = nullptr;
  };
  struct RuleAndSource {
    const TargetRule* rule;
    const SourceProtocol* source;
    bool operator==(const RuleAndSource&) const = default;
  };
  struct RuleAndSourceHash {
    std::size_t operator()(const RuleAndSource& key) const {
      return std::hash<const void*>()(key.rule) * 31 + std::hash<const void*>()(key.source);
    }
  };
  // A definition found by its name, remembered for the next records.
  template <class ProtocolT>
  struct FoundProtocol {
    std::string name;
    ProtocolT* protocol;
  };

  bool translateRecord(DataRecord& record);
  const KeySource& keySourceOf(const TargetRule& rule, const SourceProtocol& source);
  template <class ProtocolT, class Manager>
  static ProtocolT* findRemembered(std::vector<FoundProtocol<ProtocolT>>& found, Manager& manager,
                                   const std::string& name);
  SourceProtocol* findSource(const std::string& name);
  TargetProtocol* findTarget(const std::string& name);

  const TranslationContext& context_;
  RecordSet& records_;
  SourceProtocolManager& sourceProtocols_;
  TargetProtocolManager& targetProtocols_;
  HeaderProtocol& header_;
  const SourceProtocol* currentSource_ = nullptr;
  std::unordered_map<RuleAndSource, KeySource, RuleAndSourceHash> keySources_;
  std::vector<FoundProtocol<SourceProtocol>> foundSources_;
  std::vector<FoundProtocol<TargetProtocol>> foundTargets_;
  std::string sourceName_;  // reused per record
  std::string targetName_;  // reused per record
  std::string value_;       // reused per rule
  std::string formatted_;   // reused per rule
};

}  // namespace engine
