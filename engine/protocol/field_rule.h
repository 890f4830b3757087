#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/protocol/rule.h"

namespace engine {

/// A rule that cuts its field out of a line and keeps the text as its field
/// value (`data`): the header, source and log rules. The value stays until
/// the rule parses again.
class FieldRule : public Rule {
 public:
  const std::string& data() const { return data_; }

  /// Cuts the field at `position` (0-based) and moves `position` past it.
  /// With option "y" nothing happens and the result is true. Otherwise the
  /// field is cut as its length type says and checked against the bounds.
  /// A failed cut records UM8 with the rule's number, a value out of range
  /// UM10; each writes its status line and a debug line under the rule's
  /// component, and the result is false. Allocates nothing once `data`
  /// has grown to the field's size.
  bool parseField(std::string_view line, std::int32_t& position);
  /// Where the field ends in the line last parsed (its start is offset());
  /// -1 when it was not cut (option "y", or a failed cut).
  std::int32_t fieldEnd() const { return fieldEnd_; }

 protected:
  /// The component whose name the rule's debug lines carry.
  virtual int component() const = 0;
  /// Cuts the field without option, bounds or reports; false when the cut fails.
  bool cutField(std::string_view line, std::int32_t& position);
  void reportCutFailure(std::string_view line, std::int32_t position) const;

  std::string data_;
  std::int32_t fieldEnd_ = -1;
};

}  // namespace engine
