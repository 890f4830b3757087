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
  /// one whose name and argument count no table knows.
  bool compile(std::string_view text);
  /// Runs the calls in order. When one fails the value is emptied and the
  /// list fails at once (the call has reported itself).
  bool execute(std::string& value) const;

  std::size_t size() const { return calls_.size(); }
  const Macro& call(std::size_t index) const { return *calls_[index]; }

 protected:
  /// Makes and resolves one call; nullptr when it does not resolve. The
  /// string macros here; kinds of list that know more macros override it.
  virtual std::unique_ptr<Macro> makeCall(std::string name, std::vector<std::string> arguments);

 private:
  std::vector<std::unique_ptr<Macro>> calls_;
};

}  // namespace engine
