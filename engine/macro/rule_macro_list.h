#pragma once

#include <cstdint>
#include <string_view>

#include "engine/macro/macro_list.h"
#include "engine/macro/translation_view.h"

namespace engine {

/// Where the macros of one target rule run: the rule's section, the
/// translation its protocol serves, and its protocol's skip count. The
/// target rule implements it.
class RuleMacroScope {
 public:
  virtual ~RuleMacroScope() = default;
  /// The upper-case section of the rule; source values are looked up in it.
  virtual std::string_view macroSection() const = 0;
  /// The translation using the rule's protocol, or nullptr outside one.
  virtual const TranslationView* macroTranslation() const = 0;
  /// Sets the skip count of the rule's protocol (skipe, skipn).
  virtual void skipRules(std::int32_t count) const = 0;
};

/// The compiled macro text of a target rule: string macros and source-rule
/// macros (SourceRuleMacro) mixed. The calls reach the translation under
/// way through the rule's scope, which must outlive the list.
class RuleMacroList : public MacroList {
 public:
  explicit RuleMacroList(const RuleMacroScope& scope) : scope_(scope) {}
  const RuleMacroScope& scope() const { return scope_; }

 protected:
  std::unique_ptr<Macro> makeCall(std::string name, std::vector<std::string> arguments) override;
  void appendArgumentCounts(std::string_view name, std::vector<std::size_t>& counts) const override;

 private:
  const RuleMacroScope& scope_;
};

}  // namespace engine
