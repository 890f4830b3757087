/*
 * Compiles a target rule's macro text once at parse time and runs it for each value that is
 * formatted. The rule is itself the scope of its macros: they reach the translation and the skip
 * count through the protocol that adopted it, and without a protocol there is no translation and
 * skipping does nothing.
 */
#include "engine/protocol/target_rule.h"

#include "engine/protocol/macro_report.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

bool TargetRule::parse(const common::TextLine& line, bool terminatorRequired) {
  // Dropped first, so that a failed parse cannot leave macros of an earlier line behind.
  macros_.reset();
  if (!Rule::parse(line, terminatorRequired)) return false;
  if (macro().empty()) return true;
  macros_ = std::make_unique<RuleMacroList>(*this);
  if (macros_->compile(macro())) return true;
  macros_.reset();
  return reportInvalidMacro(line, Component::TargetRule);
}

const TranslationView* TargetRule::macroTranslation() const {
  return protocol_ != nullptr ? protocol_->translation() : nullptr;
}

void TargetRule::skipRules(std::int32_t count) const {
  if (protocol_ != nullptr) protocol_->setSkipCount(count);
}

bool TargetRule::formatValue(std::string_view value, std::string& text) const {
  // The text is empty after a failure as well. Because it is cleared before the value is read, the
  // value must not point into it.
  text.clear();
  if (optional()) return true;
  if (lengthType() != kFixed && lengthType() != kVariable) return true;

  std::string_view result = value;
  if (macros_) {
    macroValue_.assign(value);
    if (!macros_->execute(macroValue_)) {
      debugLine(Component::TargetRule, "macro execution failed");
      return false;
    }
    result = macroValue_;
  }
  // A macro's result is checked even when empty and is never replaced by the default: clrv() on
  // "abc" with "<", ">" and ";" gives "<>;".
  if (macros_ || !result.empty()) {
    if (!checkBounds(result, static_cast<int>(Component::TargetRule))) return false;
  } else {
    result = defaultValue();
  }
  text.reserve(pre().size() + result.size() + post().size() + terminator().size());
  text.append(pre()).append(result).append(post()).append(terminator());
  return true;
}

}  // namespace engine
