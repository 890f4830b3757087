#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace configurator {

/// A status code the engine leaves in its run log, and the number of the
/// text that explains it to the person who sent.
struct CResultEntry {
  std::string_view code;
  int stringNumber;
};

/// The engine's status codes the configuration program knows, in the
/// order they are looked up, the last being UNKN (a result not known).
class CResultTable {
 public:
  /// The entry of `code` (compared exactly, case counts), or UNKN.
  static CResultEntry entryOf(std::string_view code);
  static CResultEntry unknown();
  static bool isSuccess(const CResultEntry& entry) { return entry.code == "SOK"; }

  /// The result of a run from its log: the first line whose text up to its
  /// first "," is a known code decides, later lines do not count. UNKN when
  /// no line is such a status line, an empty log included. Nothing when
  /// the log cannot be opened.
  static std::optional<CResultEntry> resultOfLog(const std::string& path);
};

}  // namespace configurator
