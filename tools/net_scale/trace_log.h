#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/os_file.h"

namespace net_scale {

/// The trace every scale writes its traffic to, one whole line at a time:
/// "D open", "D > F0 25 ..." (a request), "D < 06" (a reply), "D closed".
/// Each line is flushed before the call returns, so a reply sent after it
/// never overtakes its line. Safe for concurrent use once opened; without
/// open() it is disabled and writes nothing.
class TraceLog {
 public:
  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  /// Opens `file` for appending (before any thread uses the trace); false
  /// when it cannot be opened.
  bool open(const std::string& file);
  /// Writes "D `text`".
  void event(int scale, std::string_view text);
  /// Writes "D > HH HH .." for a request (`direction` '>') or a reply ('<');
  /// formats nothing when disabled.
  void bytes(int scale, char direction, std::string_view data);

 private:
  void write(std::string line);

  std::mutex mutex_;  // one line at a time on file_
  platform::OsFile file_;
  bool enabled_ = false;  // set by open() alone, before the threads start
};

}  // namespace net_scale
