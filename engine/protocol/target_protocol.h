#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/protocol/protocol.h"
#include "engine/protocol/target_rule.h"

namespace engine {

/// The rules of a target definition: sections "[NAME, FORMAT]" named after
/// commands, default section "TARGET" without terminators required. It
/// carries the iteration over a section's rules and the skip count that the
/// skipe and skipn macros set.
class TargetProtocol : public SectionedProtocol<TargetRule> {
 public:
  TargetProtocol() : SectionedProtocol({Component::TargetProtocol, "TARGET", false, false}) {}

  /// The translation using the protocol; its macros reach the source data through it.
  void setTranslation(const TranslationView* translation) { translation_ = translation; }
  const TranslationView* translation() const { return translation_; }

  /// Starts the iteration before the first rule and returns nextRule(section).
  /// The skip count is not reset.
  const TargetRule* firstRule(std::string_view section);
  /// The next rule of `section`. While the skip count is above 0, each rule
  /// passed (of any section) uses up one; nullptr after the last rule.
  const TargetRule* nextRule(std::string_view section);
  void setSkipCount(std::int32_t count) { skipCount_ = count; }
  std::int32_t skipCount() const { return skipCount_; }

 protected:
  void adopt(TargetRule& rule) override { rule.setProtocol(this); }

 private:
  const TranslationView* translation_ = nullptr;
  std::size_t next_ = 0;  // index of the rule after the cursor
  std::int32_t skipCount_ = 0;
};

}  // namespace engine
