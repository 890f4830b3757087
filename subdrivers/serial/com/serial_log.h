#pragma once

#include <string>
#include <string_view>

#include "platform/os_file.h"
#include "subdrivers/serial/com/program_traits.h"

namespace serial {

/// Which way the traffic an entry is about went.
enum class Direction { None = 0, ToScale = 1, FromScale = 2 };

/// The run's log file: a header whose first line the summary later takes,
/// and numbered entries (message, date and time, direction, text, extra
/// text in visible form). Entries are written only while logging is
/// enabled; without debug every message but 0 is written, with debug only
/// the messages marked for it (0, 1, 4, 7, 8 and 9).
class SerialLog {
 public:
  explicit SerialLog(const ProgramTraits& traits) : traits_(traits) {}

  /// Creates the file with its header; false when it cannot be created.
  bool create(const std::string& path);
  void enable(bool debug) {
    enabled_ = file_.isOpen();
    debug_ = debug;
  }
  bool enabled() const { return enabled_; }

  /// Writes entry `message`, its "%s" filled with `fill`, with `extra`
  /// below it in visible form when it is not empty.
  void write(int message, std::string_view fill = {}, std::string_view extra = {},
             Direction direction = Direction::None);
  /// Writes the summary of `result` over the start of the first line and
  /// closes the file (nothing when logging was never enabled).
  void finish(int result);

  /// The visible form of an extra text for this program.
  std::string visible(std::string_view text) const;

 private:
  const ProgramTraits& traits_;
  platform::OsFile file_;
  std::string path_;
  bool enabled_ = false;
  bool debug_ = false;
};

/// The 24 characters of a log entry's date, e.g. "Mon Jun 02 14:05:09 2003".
std::string entryDate(int year, int month, int day, int hour, int minute, int second);

}  // namespace serial
