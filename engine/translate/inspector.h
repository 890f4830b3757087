#pragma once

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
  bool inspectRecord(DataRecord& record);

  RecordSet& records_;
  HeaderProtocol& header_;
  SourceProtocolManager& sourceProtocols_;
};

}  // namespace engine
