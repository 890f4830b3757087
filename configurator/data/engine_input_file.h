#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

namespace configurator {

/// How many fields follow the action and the command in a record the
/// configuration program sends ("W","CLERK" has three: scale, clerk number
/// and name), or nothing for a record it never sends.
std::optional<std::size_t> sentFieldCount(std::string_view action, std::string_view command);

/// The engine's input file of a send, in the back-office record format
/// (every field quoted, CR LF lines). A record whose fields do not have
/// the count of sentFieldCount() is left out, so the engine never sees a
/// half-built command; leaving one out is not a failure.
class CEngineInputFile {
 public:
  /// Creates the file empty; false when it cannot be created.
  bool create(const std::string& path);
  /// Writes one record; false only when the file refused the bytes.
  bool write(std::string_view action, std::string_view command,
             const std::vector<std::string>& fields);
  /// Closes the file; false when a write failed on the way.
  bool close();
  /// Records written so far (those left out not counted).
  int recordsWritten() const { return written_; }

 private:
  common::TextFile file_;
  int written_ = 0;
  bool failed_ = false;
};

}  // namespace configurator
