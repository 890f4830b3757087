#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/protocol/sub_driver_configuration_definition.h"

namespace engine {

/// One scale of the store (a record of "config.cfg").
struct Scale {
  std::int32_t number = 0;
  std::vector<std::int32_t> departments;
  std::string type;
  std::int32_t presets = 0;
  char presetMap = 'A';      ///< one character; NUL when the field was empty
  std::int32_t master = 0;   ///< the master scale's number; 0 for a master
  std::int32_t slave = 0;    ///< passed on only
  std::string subDriverTag;  ///< lower case
  std::string name;          ///< kept, not used
  std::vector<SubDriverValue> subDriverValues;

  /// The value a sub-driver specific setting `setting` has, or nullptr.
  const std::string* subDriverValue(const std::string& setting) const {
    for (const SubDriverValue& value : subDriverValues) {
      if (value.name == setting) return &value.value;
    }
    return nullptr;
  }
};

}  // namespace engine
