#pragma once

#include <string>
#include <string_view>

#include "engine/base/data_record.h"

namespace engine {

/// The translation under way, as the source-rule macros of a target rule
/// see it. The translation stage implements it; the macros only read.
class TranslationView {
 public:
  virtual ~TranslationView() = default;
  /// The record being translated, or nullptr outside a record.
  virtual const DataRecord* currentRecord() const = 0;
  /// The parsed value of the current source protocol's rule with `key` in
  /// `section`, or nullptr when there is no such rule (or no source protocol).
  virtual const std::string* sourceValue(std::string_view section, std::string_view key) const = 0;
};

}  // namespace engine
