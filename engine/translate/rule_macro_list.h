#pragma once

#include "engine/translate/macro_list.h"

namespace engine {

class TargetRule;

/// The compiled macro text of a target rule: string macros and source-rule
/// macros (SourceRuleMacro) mixed. It knows its rule, through which the
/// calls reach the translation under way: the rule's protocol, its
/// translator, the current record and source data.
class RuleMacroList : public MacroList {
 public:
  explicit RuleMacroList(const TargetRule& rule) : rule_(rule) {}
  const TargetRule& rule() const { return rule_; }

 protected:
  std::unique_ptr<Macro> makeCall(std::string name, std::vector<std::string> arguments) override;

 private:
  const TargetRule& rule_;
};

}  // namespace engine
