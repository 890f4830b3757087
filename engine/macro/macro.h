#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The longest value a macro may make (64 KiB, far above any field a scale
/// holds). A call that would make a value longer than that fails as a macro
/// failure, so no definition can make one value take all memory; a value
/// that came in longer passes calls that do not lengthen it.
constexpr std::size_t kMaximumValueLength = 65536;

/// One macro call of a macro text, e.g. mid(2, 5). A call is made from its
/// lower-case name and its unquoted arguments and must then be resolved
/// against a table of (name, number of arguments); only resolved calls run.
class Macro {
 public:
  Macro(std::string name, std::vector<std::string> arguments)
      : name_(std::move(name)), arguments_(std::move(arguments)) {}
  virtual ~Macro() = default;
  Macro(const Macro&) = delete;
  Macro& operator=(const Macro&) = delete;

  /// Finds (name, number of arguments) in the string macro table; false
  /// when it is not there (the same name with another count included).
  virtual bool resolve();
  /// Runs the call on `value`. A failing call records status UM9 with the
  /// macro value "<name>()", writes the status line and a debug line under
  /// "MACRO", and returns false.
  virtual bool execute(std::string& value) const;

  const std::string& name() const { return name_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  /// Position in the string macro table, or -1.
  int index() const { return index_; }
  /// Reports this call as one whose value grew beyond kMaximumValueLength
  /// (UM9 with "<name>()", "macro '<name>()' value too long"); false.
  bool failTooLong() const { return fail("value too long"); }

 protected:
  bool executeStringMacro(std::string& value) const;
  /// Records UM9 for this call and writes "macro '<name>()' <what>" under "MACRO".
  bool fail(std::string_view what) const;

 private:
  std::string name_;
  std::vector<std::string> arguments_;
  int index_ = -1;
};

/// One entry of a macro table: a name and its number of arguments. The
/// position of an entry in its table identifies the macro.
struct MacroTableEntry {
  const char* name;
  std::size_t arguments;
};

/// The position of (name, argument count) in `table`, or -1.
int findMacro(std::span<const MacroTableEntry> table, const std::string& name,
              std::size_t arguments);

/// The argument counts `table` knows for `name`, appended to `counts`.
void appendArgumentCounts(std::span<const MacroTableEntry> table, std::string_view name,
                          std::vector<std::size_t>& counts);

/// The argument counts the string macro table knows for `name`.
void appendStringMacroArgumentCounts(std::string_view name, std::vector<std::size_t>& counts);

/// Splits one macro call into its lower-case name and its arguments.
/// The name is the trimmed text before the first "(" outside double quotes;
/// the argument text runs from that "(" to the first ")" after it. Arguments
/// are split at "," with the field tokenizer (double quotes honoured,
/// escapes decoded), trimmed again, and lose one leading and one trailing
/// single quote. False for an empty name or a call without "(" or ")".
bool splitMacroCall(std::string_view call, std::string& name, std::vector<std::string>& arguments);

}  // namespace engine
