#pragma once

#include <string>
#include <vector>

#include "engine/macro/macro.h"

namespace engine {

class RuleMacroList;

/// A macro call of a target rule: a string macro, or one of the macros that
/// read the record being translated and the source data of its section
/// (it, itc, ita, ite, iat, itg, get, skipe, skipn, itr, trunc).
class SourceRuleMacro : public Macro {
 public:
  SourceRuleMacro(const RuleMacroList& list, std::string name, std::vector<std::string> arguments)
      : Macro(std::move(name), std::move(arguments)), list_(list) {}

  /// The string macro table first, then the source-rule table.
  bool resolve() override;
  bool execute(std::string& value) const override;

  /// Position in the source-rule table, or -1 for a string macro.
  int sourceIndex() const { return sourceIndex_; }

 private:
  /// The value of key `key` for the translation under way: a record key of
  /// the current record, else the field value of the current source
  /// protocol's rule with that key in the target rule's section. False,
  /// after reporting "macro '<name>()' source rule error", when neither exists.
  bool valueOfKey(const std::string& key, std::string& value) const;
  /// The setting `name` of the settings file; false after "definition error".
  bool setting(const std::string& name, std::string& value) const;
  bool executeSourceRuleMacro(std::string& value) const;

  const RuleMacroList& list_;
  int sourceIndex_ = -1;
};

/// Replaces occurrences of `search` in `value` by `replacement`. After each
/// replacement the search goes on at the position where the replacement was
/// inserted, so the inserted text is searched too. Where that would never
/// end, it ends: an empty `search` changes nothing, and when `replacement`
/// holds `search`, the search goes on after the inserted text instead.
/// False, with the value as far as it got, when a replacement would make
/// the value longer than `limit`.
bool replaceRescanning(std::string& value, const std::string& search,
                       const std::string& replacement, std::size_t limit);

}  // namespace engine
