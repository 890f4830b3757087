#pragma once

#include <string>

#include "engine/base/record_set.h"
#include "engine/store/configuration_manager.h"

namespace engine {

/// Maps the back office's virtual preset keys to a scale's real keys,
/// through the map file ".\presets\<type>_<presets>_<map letter>.txt" of the
/// record's scale, whose CR LF lines read "virtual=real".
class PresetMap {
 public:
  explicit PresetMap(const ConfigurationManager& configuration) : configuration_(configuration) {}

  /// Maps every "preset.def" record; records whose mapping fails keep their
  /// preset number. Always true.
  bool map(RecordSet& records) const;
  /// Replaces the record's PRESETNR by the real key. False after UM17 (no
  /// map file) or UM18 (the key is not in it).
  bool mapOne(DataRecord& record) const;
  /// The map file of a scale; an unconfigured scale gives the defaults
  /// (no type, 0 presets, letter A).
  std::string mapFileName(std::string_view scaleText) const;

 private:
  const ConfigurationManager& configuration_;
};

}  // namespace engine
