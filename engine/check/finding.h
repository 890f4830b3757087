#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class Severity { Note, Warning, Error };

/// "note", "warning" or "error".
const char* severityName(Severity severity);

/// One thing the store check found: where, how bad, a stable code that the
/// documentation lists, what, and the line it is about.
struct Finding {
  std::string file;       ///< relative to the store, "/" between parts
  std::int32_t line = 0;  ///< from 1; 0 when it is about the file as a whole
  Severity severity = Severity::Error;
  std::string code;    ///< "KC01" ...
  std::string text;    ///< what is wrong
  std::string quoted;  ///< the line it is about, when there is one
};

/// The findings of a check, in the order they were found.
class Findings {
 public:
  /// Adds a finding unless the same one (place, code and text) is there:
  /// a file that serves several translations is checked for each.
  void add(Finding finding);
  /// Sorted by file, then line; findings at one place keep their order.
  std::vector<Finding> sorted() const;
  /// How many findings (each counted once) have `severity`.
  std::size_t count(Severity severity) const;
  bool empty() const { return findings_.empty(); }

 private:
  std::vector<Finding> findings_;
  std::set<std::string> seen_;
};

/// "file:line: severity: text [code]" ("file: ..." without a line), and the
/// quoted line below it, indented, when there is one; each line ends in "\n".
std::string formatFinding(const Finding& finding);

/// A store path as findings name it: ".\protocol\bo\plu.def" becomes
/// "protocol/bo/plu.def".
std::string storePath(std::string_view enginePath);

}  // namespace engine
