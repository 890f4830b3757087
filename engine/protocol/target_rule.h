#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/run_log.h"
#include "engine/macro/rule_macro_list.h"
#include "engine/protocol/rule.h"

namespace engine {

class TargetProtocol;

/// A field of a target line: it turns a value into output text. Its macros
/// run in its scope: its section and the translation its protocol serves.
class TargetRule : public Rule, public RuleMacroScope {
 public:
  /// Parses the rule line, then compiles a non-empty macro text. A text
  /// that does not compile rejects the rule: status UM9 with the macro value
  /// "invalid macro", the status line and "line contains invalid macro(s)".
  bool parse(const common::TextLine& line, bool terminatorRequired) override;

  /// Formats `value` into `text` (its buffer is reused): nothing for option
  /// "y" or an undefined length type; with a macro, pre + the macro's
  /// result + post + terminator; without one, pre + value + post +
  /// terminator, or pre + default + post + terminator for an empty value.
  /// Results other than the default are checked against the bounds (UM10).
  /// False when a macro fails ("macro execution failed") or a bound is not
  /// met. The fixed length plays no part: values are neither padded nor cut.
  bool formatValue(std::string_view value, std::string& text) const;

  void setProtocol(TargetProtocol* protocol) { protocol_ = protocol; }
  /// The protocol the rule belongs to; null until the protocol adopts it.
  TargetProtocol* protocol() const { return protocol_; }

  std::string_view macroSection() const override { return sectionName(); }
  const TranslationView* macroTranslation() const override;
  void skipRules(std::int32_t count) const override;

 private:
  TargetProtocol* protocol_ = nullptr;
  std::unique_ptr<RuleMacroList> macros_;
  mutable std::string macroValue_;  // reused buffer for the macro's result
};

}  // namespace engine
