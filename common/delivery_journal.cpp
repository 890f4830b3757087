/*
 * Holds the journal as three flat lists, of runs, scales and lines, tied together by run number,
 * and turns them into a text file and back. read() passes each line to addRecord(), which takes a
 * scale or line record only for the run read last; text() relies on that same order to weave the
 * lists together in one pass. Both writing methods put text() in place through a FileReplacement,
 * and writeOver() first reads the file again to see that it is unchanged. prune() cuts whole runs
 * from the old end, and dropRunsBefore() keeps the three lists in step.
 */
#include "common/delivery_journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "common/record_file.h"
#include "common/text_line_list.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/local_time.h"

namespace common {

namespace {

// Indexed by the value of DeliveryResult, so the order must follow the enumeration. The names also
// stand in the journal files: a changed name would make older journals unreadable.
constexpr std::array<std::string_view, 5> kResultNames = {"unreachable", "stopped", "refused",
                                                          "not sent", "delivered"};

constexpr const char* kHeading =
    "# Delivery journal of the engine's runs: see the back-office manual for its records\r\n";

// The whole text must be the number: "12a" stops early and fails, "+11" fails because from_chars
// takes no plus sign, and a value too large for the type fails as well.
template <class Number>
bool numberOf(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

// Days since 1970-01-01 of a "YYYY-MM-DD..." text; false when it is no date.
bool daysOf(std::string_view time, std::int64_t& days) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (time.size() < 10 || time[4] != '-' || time[7] != '-' || !numberOf(time.substr(0, 4), year) ||
      !numberOf(time.substr(5, 2), month) || !numberOf(time.substr(8, 2), day)) {
    return false;
  }
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                   std::chrono::day(day)};
  // Catches dates that have the right form but do not exist, such as 2026-02-30. What follows the
  // tenth character is not looked at.
  if (!date.ok()) return false;
  days = std::chrono::sys_days(date).time_since_epoch().count();
  return true;
}

std::string quoted(std::initializer_list<std::string> fields) {
  std::string line = RecordFile::formatRecord(std::vector<std::string>(fields));
  line.pop_back();  // its "\n"
  return line + "\r\n";
}

}  // namespace

std::string_view deliveryResultName(DeliveryResult result) {
  // There is no range check: `result` must be one of the enumerators.
  return kResultNames[static_cast<std::size_t>(result)];
}

bool deliveryResultOf(std::string_view name, DeliveryResult& result) {
  auto found = std::find(kResultNames.begin(), kResultNames.end(), name);
  if (found == kResultNames.end()) return false;
  // The place in the table is the enumerator's value, the reverse of deliveryResultName().
  result = static_cast<DeliveryResult>(found - kResultNames.begin());
  return true;
}

// A scale or line record belongs to the run record before it.
bool DeliveryJournal::ofLastRun(std::int64_t run) const {
  return !runs.empty() && runs.back().number == run;
}

// The kind of a record is told by its first field together with its number of fields. Each record
// is filled in a local variable and added only after all its checks, so a refused one leaves the
// lists as they were. Run numbers must rise but may skip: 9 may follow 7, while a second 7 is
// refused.
bool DeliveryJournal::addRecord(const std::vector<std::string>& f) {
  if (f.size() == 5 && f[0] == "run") {
    JournalRun run;
    run.time = f[2];
    run.input = f[3];
    // daysOf() is called only to check the date; the day count is not used.
    std::int64_t ignored = 0;
    if (!numberOf(f[1], run.number) || !numberOf(f[4], run.exitCode) ||
        !daysOf(run.time, ignored) || (!runs.empty() && run.number <= runs.back().number))
      return false;
    runs.push_back(std::move(run));
    return true;
  }
  if (f.size() == 7 && f[0] == "scale") {
    JournalScale scale;
    scale.subDriver = f[3];
    // An empty sixth field leaves `taken` at its default of -1, which text() writes as an empty
    // field again.
    if (!numberOf(f[1], scale.run) || !numberOf(f[2], scale.scale) || !numberOf(f[4], scale.sent) ||
        (!f[5].empty() && !numberOf(f[5], scale.taken)) || !deliveryResultOf(f[6], scale.result) ||
        !ofLastRun(scale.run))
      return false;
    scales.push_back(std::move(scale));
    return true;
  }
  if (f.size() == 8 && f[0] == "line") {
    JournalLine line;
    line.reason = f[5];
    line.sentLine = f[6];
    line.resendLine = f[7];
    if (!numberOf(f[1], line.run) || !numberOf(f[2], line.scale) ||
        !deliveryResultOf(f[3], line.result) || !numberOf(f[4], line.inputLine) ||
        !ofLastRun(line.run))
      return false;
    lines.push_back(std::move(line));
    return true;
  }
  return false;
}

bool DeliveryJournal::read(std::string_view fileName, std::string& error) {
  // Emptied first, so nothing of an earlier read stays. When a read fails at a record, the lists
  // hold the records before it, so their contents are of use only after true.
  runs.clear();
  scales.clear();
  lines.clear();
  if (!platform::fileExists(fileName)) return true;
  TextLineList list;
  std::size_t unended = 0;
  // A last line without its line end also fails the read; otherwise a file cut short would pass
  // for a complete, shorter journal.
  if (!TextLineList::readFile(fileName, list, &unended) || unended != 0) {
    error = std::string(fileName) + " cannot be read to its end";
    return false;
  }
  std::vector<std::string> fields;
  for (const TextLine& line : list) {
    // Comments are skipped and not kept: a journal written back has only the heading that text()
    // puts there.
    if (line.text.empty() || line.text[0] == '#') continue;
    if (RecordFile::parseRecordLine(line.text, fields) != 0 || !addRecord(fields)) {
      error = std::string(fileName) + " line " + std::to_string(line.number) +
              " is not a journal record";
      return false;
    }
  }
  return true;
}

std::string DeliveryJournal::text() const {
  std::string text = kHeading;
  // A run's records follow its own: records are kept in the order they were
  // added, which is run by run.
  std::size_t scale = 0;
  // Both indexes run on from one run to the next and never go back. A record whose run is not in
  // `runs` would hold its index in place, and it and all records after it in that list would be
  // missing from the text.
  std::size_t line = 0;
  for (const JournalRun& run : runs) {
    text += quoted(
        {"run", std::to_string(run.number), run.time, run.input, std::to_string(run.exitCode)});
    for (; scale < scales.size() && scales[scale].run == run.number; ++scale) {
      const JournalScale& s = scales[scale];
      text += quoted({"scale", std::to_string(s.run), std::to_string(s.scale), s.subDriver,
                      std::to_string(s.sent), s.taken < 0 ? "" : std::to_string(s.taken),
                      std::string(deliveryResultName(s.result))});
    }
    for (; line < lines.size() && lines[line].run == run.number; ++line) {
      const JournalLine& l = lines[line];
      text += quoted({"line", std::to_string(l.run), std::to_string(l.scale),
                      std::string(deliveryResultName(l.result)), std::to_string(l.inputLine),
                      l.reason, l.sentLine, l.resendLine});
    }
  }
  return text;
}

bool DeliveryJournal::write(std::string_view fileName) const {
  platform::FileReplacement replacement;
  // The chain stops at the first failure, so commit() is reached only when the whole text has been
  // written.
  return replacement.begin(fileName, platform::OpenMode::WriteBinary, 0644) &&
         replacement.write(text()) && replacement.commit();
}

bool DeliveryJournal::writeOver(std::string_view fileName, const DeliveryJournal& asRead,
                                bool& changed) const {
  changed = false;
  platform::FileReplacement replacement;
  if (!replacement.begin(fileName, platform::OpenMode::WriteBinary, 0644) ||
      !replacement.write(text())) {
    return false;
  }
  // Checked once the new text waits under its temporary name, so that the
  // time in which another writer goes unseen is as short as it can be.
  DeliveryJournal now;
  std::string error;
  // A file that can no longer be read counts as changed too, and so does one deleted meanwhile,
  // which reads as an empty journal, unless `asRead` was empty as well. When writing itself fails,
  // `changed` stays false, which lets the caller tell the two apart.
  if (!now.read(fileName, error) || now.text() != asRead.text()) {
    changed = true;
    return false;
  }
  return replacement.commit();
}

void DeliveryJournal::dropRunsBefore(std::int64_t firstKept) {
  // Serves both scales and lines, which name their run in `run`; a JournalRun has it in `number`
  // and needs its own test.
  auto before = [firstKept](const auto& record) { return record.run < firstKept; };
  runs.erase(std::remove_if(runs.begin(), runs.end(),
                            [firstKept](const JournalRun& run) { return run.number < firstKept; }),
             runs.end());
  scales.erase(std::remove_if(scales.begin(), scales.end(), before), scales.end());
  lines.erase(std::remove_if(lines.begin(), lines.end(), before), lines.end());
}

void DeliveryJournal::prune(const JournalLimits& limits, std::string_view now) {
  // The newest run always stays, so with one run there is nothing to cut. It also ensures that
  // runs[first] exists below.
  if (runs.size() < 2) return;
  std::int64_t today = 0;
  if (daysOf(now, today)) {
    std::size_t first = 0;
    std::int64_t day = 0;
    // With a limit of 10 days and today the 20th, a run of the 9th goes and one of the 10th stays.
    // The walk stops at the first run young enough and never passes the newest. If `now` is no
    // date, only the cut by size is made.
    while (first + 1 < runs.size() && daysOf(runs[first].time, day) && today - day > limits.days) {
      ++first;
    }
    dropRunsBefore(runs[first].number);
  }
  // The size of each run's records, counted once, so the cut is one pass.
  std::vector<std::int64_t> sizes;
  // The heading is counted once here and taken off each run's own text below, so `total` equals
  // the size of text().
  std::int64_t total = static_cast<std::int64_t>(std::string_view(kHeading).size());
  DeliveryJournal one;
  std::size_t scale = 0;
  std::size_t line = 0;
  for (const JournalRun& run : runs) {
    one.runs.assign(1, run);
    one.scales.clear();
    one.lines.clear();
    for (; scale < scales.size() && scales[scale].run == run.number; ++scale)
      one.scales.push_back(scales[scale]);
    for (; line < lines.size() && lines[line].run == run.number; ++line)
      one.lines.push_back(lines[line]);
    sizes.push_back(static_cast<std::int64_t>(one.text().size() - std::strlen(kHeading)));
    total += sizes.back();
  }
  // Sizes are taken off from the oldest run on. With a heading of 50 bytes, three runs of 100 and
  // a limit of 250, the total of 350 falls to 250 after one run, which fits, and the other two
  // stay.
  std::size_t first = 0;
  while (first + 1 < runs.size() && total > limits.bytes) total -= sizes[first++];
  dropRunsBefore(runs[first].number);
}

std::string journalTimeNow() {
  platform::LocalTime now = platform::localTimeNow();
  // Room for the 19 characters of the usual form, whose first ten are the date that daysOf()
  // reads.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

}  // namespace common
