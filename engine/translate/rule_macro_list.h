#pragma once

#include "engine/translate/macro_list.h"

namespace engine {

class TargetRule;

/// The compiled macro text of a target rule. It knows its rule, through
/// which calls reach the translation under way (the rule's protocol, its
/// translator, the current record and source data).
class RuleMacroList : public MacroList {
 public:
  explicit RuleMacroList(const TargetRule& rule) : rule_(rule) {}
  const TargetRule& rule() const { return rule_; }

 private:
  const TargetRule& rule_;
};

}  // namespace engine
