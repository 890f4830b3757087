#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/record_set.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/source_protocol_manager.h"

namespace engine {

/// Copies the scale, department, PLU and preset values of every command
/// into its record, before department-to-scale conversion and the preset
/// steps need them. Runs in the back-office->sub-driver direction only.
class Inspector {
 public:
  Inspector(RecordSet& records, HeaderProtocol& header, SourceProtocolManager& sourceProtocols)
      : records_(records), header_(header), sourceProtocols_(sourceProtocols) {}

  /// For each record: parses its header and data lines and takes SCALE,
  /// AFD (as a new first department), PLUNAME, PLUNR, PRESETNAME and
  /// PRESETNR from a header rule, else from a source rule of its command
  /// section. False at the first record that fails (UM12 for a data type
  /// whose source definition is not loaded).
  bool inspect();

 private:
  static constexpr std::size_t kKeys = 6;
  // The rules the six values come from for one source definition and
  // command: rules do not change once read, so they are found once.
  struct KeyRules {
    const SourceProtocol* source;
    std::string command;
    std::array<const FieldRule*, kKeys> rules;
    std::array<bool, kKeys> fromHeader;  // the rule is the header protocol's
  };

  bool inspectRecord(DataRecord& record);
  void noteAddressSpans(const KeyRules& keyRules, DataRecord& record) const;
  const KeyRules& keyRulesOf(const SourceProtocol& source, std::string_view command);

  RecordSet& records_;
  HeaderProtocol& header_;
  SourceProtocolManager& sourceProtocols_;
  std::vector<KeyRules> keyRules_;  // a few: one per command of each definition
  std::size_t lastKeyRules_ = 0;
  SourceProtocol* lastSource_ = nullptr;  // the definition of lastDataType_
  std::string lastDataType_;
};

}  // namespace engine
