#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// What became of the lines a run sent to a scale, worst first as a
/// scale's result is chosen: a scale that had lines of several kinds gets
/// the first of them in this order.
enum class DeliveryResult {
  Unreachable,  ///< the scale could not be reached, or stopped answering
  Stopped,      ///< a break or the sub-driver's time limit ended its run
  Refused,      ///< the scale answered that it did not take a line
  NotSent,      ///< the engine never handed the lines to a sub-driver
  Delivered,    ///< every line reached the scale
};

/// "unreachable", "stopped", "refused", "not sent", "delivered".
std::string_view deliveryResultName(DeliveryResult result);
/// The result a name stands for; false for any other text.
bool deliveryResultOf(std::string_view name, DeliveryResult& result);

/// One engine run.
struct JournalRun {
  std::int64_t number = 0;  ///< 1 for a journal's first run, then counted on
  std::string time;         ///< "YYYY-MM-DD HH:MM:SS", local time at its start
  std::string input;        ///< the back-office file, as the engine was given it
  int exitCode = 0;
};

/// What one run sent to one scale.
struct JournalScale {
  std::int64_t run = 0;
  std::int32_t scale = 0;
  std::string subDriver;  ///< the tag
  std::int64_t sent = 0;
  std::int64_t taken = -1;  ///< lines the scale took; -1 when its sub-driver does not say
  DeliveryResult result = DeliveryResult::Delivered;
};

/// One line a scale did not take (or of which it is not known).
struct JournalLine {
  std::int64_t run = 0;
  std::int32_t scale = 0;
  DeliveryResult result = DeliveryResult::Refused;
  std::int32_t inputLine = 0;  ///< its line in the back-office file; 0 when not known
  std::string reason;          ///< what the sub-driver said of it
  std::string sentLine;        ///< the line as the sub-driver got it
  std::string resendLine;      ///< the back-office line addressed to this scale; empty when
                               ///< it cannot be made
};

/// How much of the past the journal keeps.
struct JournalLimits {
  int days = 90;                     ///< runs older than this many days go
  std::int64_t bytes = 1024 * 1024;  ///< the oldest runs go until the file fits
};

/// The store's delivery journal, one text file that a back office may read:
/// per run a "run" record, then a "scale" record for each scale it
/// addressed and a "line" record for each line a scale did not take, in
/// the comma-separated record format of the store's other files (every
/// field quoted). Lines starting with "#" are comments. The file is always
/// written whole under a temporary name and put in place in one step, so
/// a reader sees the old journal or the new one, never a part.
class DeliveryJournal {
 public:
  static constexpr const char* kFileName = "journal.txt";

  /// Reads `fileName`; a file that does not exist is an empty journal.
  /// False, with `error` saying why, when the file cannot be read to its
  /// end or a line is not a journal record: such a journal is not to be
  /// written back, or the lines not understood would be lost.
  bool read(std::string_view fileName, std::string& error);
  /// The file's text, CR LF line ends.
  std::string text() const;
  /// Replaces `fileName` with text() (never through a link, keeping the
  /// file's mode); false, with the old file as it was, when that fails.
  bool write(std::string_view fileName) const;
  /// The same, but only while the file still holds `asRead` (as read());
  /// false, with the file as it was and `changed` set, when another
  /// program wrote it meanwhile, whose writes a stale copy would undo.
  bool writeOver(std::string_view fileName, const DeliveryJournal& asRead, bool& changed) const;

  /// Drops the runs (with their records) older than `limits.days` before
  /// `now` ("YYYY-MM-DD HH:MM:SS"), then the oldest runs until text()
  /// fits in `limits.bytes`. The newest run always stays.
  void prune(const JournalLimits& limits, std::string_view now);

  /// The number for the next run.
  std::int64_t nextRunNumber() const { return runs.empty() ? 1 : runs.back().number + 1; }

  std::vector<JournalRun> runs;  ///< oldest first
  std::vector<JournalScale> scales;
  std::vector<JournalLine> lines;

 private:
  bool addRecord(const std::vector<std::string>& fields);
  bool ofLastRun(std::int64_t run) const;
  void dropRunsBefore(std::int64_t firstKept);
};

/// "YYYY-MM-DD HH:MM:SS" of the local time now.
std::string journalTimeNow();

}  // namespace common
