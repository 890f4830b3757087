/*
 * Runs the macros of a target rule that need the translation under way, next to the string macros
 * of the base class. makeCall resolves a parsed call once to a table position, and execute later
 * switches on that position. Key values come through the list's scope, named settings from the
 * macro environment. When a lookup fails the macro returns false and the caller's value keeps what
 * it held.
 */
#include "engine/macro/source_rule_macro.h"

#include "common/text_util.h"
#include "engine/base/run_log.h"
#include "engine/macro/macro_environment.h"
#include "engine/macro/rule_macro_list.h"

namespace engine {

namespace {

constexpr MacroTableEntry kSourceRuleMacros[] = {
    {"it", 3},  {"itc", 3},   {"ita", 2},   {"ite", 4}, {"iat", 5},   {"itg", 3},
    {"get", 1}, {"skipe", 2}, {"skipn", 2}, {"itr", 2}, {"trunc", 3},
};

// Must follow the order of kSourceRuleMacros, because resolve() stores a table position and the
// switch compares it with these constants; a new macro goes at the same place in both.
enum SourceMacro { kIt, kItc, kIta, kIte, kIat, kItg, kGet, kSkipe, kSkipn, kItr, kTrunc };

// Empty, or made only of the first character of `pad`.
bool emptyOrOnly(const std::string& text, const std::string& pad) {
  if (text.empty()) return true;
  if (pad.empty()) return false;
  // Only pad[0] counts: with pad "0x", "000" passes and "0x0" does not.
  return text.find_first_not_of(pad[0]) == std::string::npos;
}

}  // namespace

bool replaceRescanning(std::string& value, const std::string& search,
                       const std::string& replacement, std::size_t limit) {
  if (search.empty()) return true;
  // Rescanning the inserted text would find the search text in it forever.
  bool rescanInserted = replacement.find(search) == std::string::npos;
  std::size_t from = 0;
  // The search never goes back before the last match: in "aab", replacing "ab" by "b" gives "ab"
  // and stops, since the next search starts at index 1. Replacing "a" by "aa" turns "ba" into
  // "baa" and resumes at 3.
  for (std::size_t at; (at = value.find(search, from)) != std::string::npos;) {
    if (value.size() - search.size() + replacement.size() > limit) return false;
    value.replace(at, search.size(), replacement);
    from = rescanInserted ? at : at + replacement.size();
  }
  return true;
}

std::unique_ptr<Macro> RuleMacroList::makeCall(std::string name,
                                               std::vector<std::string> arguments) {
  // The call keeps a reference to this list and reaches the scope through it when it runs, so the
  // list must outlive the call and must not move.
  auto call = std::make_unique<SourceRuleMacro>(*this, std::move(name), std::move(arguments));
  if (!call->resolve()) return nullptr;
  return call;
}

void RuleMacroList::appendArgumentCounts(std::string_view name,
                                         std::vector<std::size_t>& counts) const {
  MacroList::appendArgumentCounts(name, counts);
  engine::appendArgumentCounts(kSourceRuleMacros, name, counts);
}

bool SourceRuleMacro::resolve() {
  // Cleared first, so that a call that now resolves as a string macro is not run from an earlier
  // index.
  sourceIndex_ = -1;
  if (Macro::resolve()) return true;
  sourceIndex_ = findMacro(kSourceRuleMacros, name(), arguments().size());
  return sourceIndex_ >= 0;
}

bool SourceRuleMacro::execute(std::string& value) const {
  if (sourceIndex_ < 0) return Macro::execute(value);
  return executeSourceRuleMacro(value);
}

bool SourceRuleMacro::valueOfKey(const std::string& key, std::string& value) const {
  const RuleMacroScope& scope = list_.scope();
  if (const TranslationView* translation = scope.macroTranslation()) {
    const DataRecord* record = translation->currentRecord();
    if (record != nullptr && DataRecord::isRecordKey(key)) {
      value = record->valueOfRecordKey(key);
      return true;
    }
    if (const std::string* field = translation->sourceValue(scope.macroSection(), key)) {
      value = *field;
      return true;
    }
  }
  return fail("source rule error");
}

bool SourceRuleMacro::setting(const std::string& name, std::string& value) const {
  const common::IniSettings* settings = macroEnvironment().settings;
  const std::string* found = settings != nullptr ? settings->find(name) : nullptr;
  if (found == nullptr) return fail("definition error");
  value = *found;
  return true;
}

bool SourceRuleMacro::executeSourceRuleMacro(std::string& value) const {
  const std::vector<std::string>& args = arguments();
  std::string keyValue;
  switch (sourceIndex_) {
    case kIt:
      if (!valueOfKey(args[0], keyValue)) return false;
      value = keyValue == args[1] ? args[2] : keyValue;
      return true;
    case kItc:
      if (!valueOfKey(args[0], keyValue)) return false;
      value = emptyOrOnly(keyValue, args[1]) ? std::string() : args[2];
      return true;
    case kIta:
      if (!valueOfKey(args[0], keyValue)) return false;
      value = emptyOrOnly(keyValue, args[1]) ? std::string() : keyValue;
      return true;
    case kIte:
      if (!valueOfKey(args[0], keyValue)) return false;
      value = keyValue == args[1] ? args[2] : args[3];
      return true;
    case kIat: {
      std::string second;
      // A missing second key fails the macro even when the first key does not match. Without a
      // match on both, the value stays as it came in.
      if (!valueOfKey(args[0], keyValue) || !valueOfKey(args[2], second)) return false;
      if (keyValue == args[1] && second == args[3]) value = args[4];
      return true;
    }
    case kItg:
      if (!valueOfKey(args[0], keyValue)) return false;
      if (keyValue != args[1]) {
        value.clear();
        return true;
      }
      return setting(args[2], value);
    case kGet:
      if (!valueOfKey(args[0], keyValue)) return false;
      value = std::move(keyValue);
      return true;
    case kSkipe:
    case kSkipn: {
      bool equal = value == args[0];
      // skipe skips on equality and skipn on inequality; for skipn the right side is false, so the
      // test holds when the texts differ. The value is emptied either way.
      if (equal == (sourceIndex_ == kSkipe)) {
        list_.scope().skipRules(common::parseDecimalInt(args[1]));
      }
      value.clear();
      return true;
    }
    case kItr:
      return replaceRescanning(value, args[0], args[1], kMaximumValueLength) || failTooLong();
    case kTrunc: {
      if (!valueOfKey(args[0], keyValue)) return false;
      if (keyValue != args[1]) {
        value.clear();
        return true;
      }
      std::string limit;
      if (!setting(args[2], limit)) return false;
      // The key only decides whether to cut; the text being cut is the incoming value. A setting
      // of 3 turns "abcdef" into "abc", and a negative one counts as 0 and empties it.
      std::int32_t n = common::parseDecimalInt(limit);
      if (n < 0) n = 0;
      if (value.size() > static_cast<std::size_t>(n)) value.resize(static_cast<std::size_t>(n));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
