/*
 * Builds each trace line in the calling thread and hands it to write(), which appends and flushes
 * it under the lock, so lines from different scales do not mix. Until open() succeeds, calls
 * return before any text is formatted.
 */
#include "tools/net_scale/trace_log.h"

#include <utility>

#include "tools/net_scale/hex_text.h"

namespace net_scale {

bool TraceLog::open(const std::string& file) {
  enabled_ = file_.open(file, platform::OpenMode::AppendBinary);
  return enabled_;
}

void TraceLog::event(int scale, std::string_view text) {
  if (!enabled_) return;
  std::string line = std::to_string(scale);
  line += ' ';
  line += text;
  write(std::move(line));
}

void TraceLog::bytes(int scale, char direction, std::string_view data) {
  if (!enabled_) return;
  std::string line = std::to_string(scale);
  line += ' ';
  line += direction;
  if (!data.empty()) line += ' ';
  line += hexBytes(data);
  write(std::move(line));
}

void TraceLog::write(std::string line) {
  line.push_back('\n');
  std::lock_guard<std::mutex> hold(mutex_);
  file_.write(line);
  file_.flush();
}

}  // namespace net_scale
