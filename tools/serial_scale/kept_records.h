#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/serial_scale/record_list.h"

namespace scale_sim {

/// The records a simulated scale holds, kept in its records file
/// (--records) from one session and one run of the simulator to the next;
/// without a file they last as long as the process.
///
/// The file is the scale's memory as a person sees it. A session starts
/// from the file whenever it differs from what the simulator last read or
/// wrote there (a person may write it between two runs of a driver), and a
/// session that wrote or deleted PLUs writes it anew when it ends: to a
/// temporary name first, which then takes the file's name in one step, so
/// the file is never seen half written. Should the file have changed while
/// the session ran, the session's PLU lines are carried out on the file as
/// it is then: no one's change is undone by an older copy. A file that
/// cannot be read to its end is not written, nor is a link or anything but
/// a regular file: the records then stay in memory, and `complaints` gets a
/// line saying so.
class KeptRecords {
 public:
  /// `file` empty: no records file.
  KeptRecords(PluCodes codes, std::string file, std::ostream& complaints)
      : list_(codes), file_(std::move(file)), complaints_(complaints) {}

  /// A session begins: ends the one before when it did not end (endSession),
  /// then takes the file when it changed.
  void beginSession();
  /// A line of a selecting run that the scale took.
  void take(std::string_view line);
  /// The records a polling or reading run that asks `request` gets (RecordList::answerTo).
  std::vector<std::string> answerTo(std::string_view request) const {
    return list_.answerTo(request);
  }
  /// The session ended, or was given up: when it wrote or deleted PLUs, the
  /// file is written anew.
  void endSession();

 private:
  // The file's contents (none when it does not exist); false when it
  // cannot be read to its end.
  bool readFile(std::string& text) const;
  bool writeFile(const std::string& text) const;

  RecordList list_;
  std::string file_;
  std::ostream& complaints_;
  std::string known_;                 // the file's contents as last read or written here
  std::vector<std::string> session_;  // the PLU lines of the session in progress
};

}  // namespace scale_sim
