#pragma once

#include <memory>

#include "engine/base/run_log.h"
#include "engine/macro/macro_list.h"
#include "engine/protocol/field_rule.h"

namespace engine {

/// A field of a sub-driver's log line, with a macro text that tests it.
class LogRule : public FieldRule {
 public:
  /// Parses the rule line, then compiles a non-empty macro text. A text
  /// that does not compile rejects the rule: status UM9 with the macro value
  /// "invalid macro", the status line and "line contains invalid macro(s)".
  bool parse(const common::TextLine& line, bool terminatorRequired) override;

  /// Cuts the field as parseField does, but ignores the option and makes
  /// no reports and no range checks; false when the cut fails.
  bool parseLogField(std::string_view line, std::int32_t& position);

  /// Runs the macro list on a copy of the field value: `result` is 1 when
  /// it gives exactly "1", else 0; -1 when the rule has no macro. False,
  /// after "macro execution failed", when a macro fails.
  bool test(int& result) const;

 protected:
  int component() const override { return static_cast<int>(Component::LogRule); }

 private:
  std::unique_ptr<MacroList> macros_;
};

}  // namespace engine
