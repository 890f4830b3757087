#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/macro/macro.h"

namespace engine {

/// The compiled macro text of a rule: calls separated by ";", run in order,
/// each on the value the previous one left.
class MacroList {
 public:
  MacroList() = default;
  virtual ~MacroList() = default;
  MacroList(const MacroList&) = delete;
  MacroList& operator=(const MacroList&) = delete;

  /// Appends one call per call of `text`. False at the first invalid call:
  /// an empty call (a final ";" included), a call that cannot be split, or
  /// one whose name and argument count no table knows. fault() then says
  /// which call and why.
  bool compile(std::string_view text);
  /// Why the last compile failed, for a person: the call and what is wrong
  /// with it (no name, no "(" or ")", a double quote not closed, an unknown
  /// name, another number of arguments). Empty after a compile that worked.
  const std::string& fault() const { return fault_; }
  /// Runs the calls in order. When one fails the value is emptied and the
  /// list fails at once (the call has reported itself).
  bool execute(std::string& value) const;

  std::size_t size() const { return calls_.size(); }
  const Macro& call(std::size_t index) const { return *calls_[index]; }

 protected:
  /// Makes and resolves one call; nullptr when it does not resolve. The
  /// string macros here; kinds of list that know more macros override it.
  virtual std::unique_ptr<Macro> makeCall(std::string name, std::vector<std::string> arguments);
  /// The argument counts the list's tables know for `name`, appended.
  virtual void appendArgumentCounts(std::string_view name, std::vector<std::size_t>& counts) const;

 private:
  // Sets fault_ for `call`, which failed to split or to resolve.
  void describeFault(std::string_view call, bool split, const std::string& name,
                     std::size_t arguments);

  std::vector<std::unique_ptr<Macro>> calls_;
  std::string fault_;
};

}  // namespace engine
