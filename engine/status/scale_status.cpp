/*
 * Works out from the delivery journal how each scale of the store stands, and writes that as a
 * table, as JSON, as one scale's history or as lines to send again. readStoreScales supplies the
 * configured scales, scaleStatuses joins them with the journal's entries, and its result feeds
 * allDelivered and the two status printers. The history printers and resendText go straight to the
 * journal instead. Nothing is kept between calls and the journal is only read. Its runs must stand
 * in ascending number and its scale entries oldest first, since run lookups and the notion of
 * "last" rest on that order.
 */
#include "engine/status/scale_status.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "common/record_file.h"
#include "common/text_line_list.h"

namespace engine {

namespace {

using common::DeliveryJournal;
using common::DeliveryResult;
using common::JournalLine;
using common::JournalRun;
using common::JournalScale;

// Binary search, so the runs must be sorted by number. Null when the journal holds no such run,
// which the callers turn into an empty time and input. The pointer leads into `journal` and is
// good only while its runs are left unchanged.
const JournalRun* runOf(const DeliveryJournal& journal, std::int64_t number) {
  auto found =
      std::lower_bound(journal.runs.begin(), journal.runs.end(), number,
                       [](const JournalRun& run, std::int64_t n) { return run.number < n; });
  return found != journal.runs.end() && found->number == number ? &*found : nullptr;
}

// Adds blanks but does not cut: a text longer than its column comes back whole and pushes the rest
// of its row to the right.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A negative count marks one that is not known, so it must not be printed as a number.
std::string takenText(const JournalScale& entry) {
  return entry.taken < 0 ? "not known" : std::to_string(entry.taken);
}

// Valid UTF-8 sequences pass; the length of the one at `text[i]`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  auto byte = static_cast<unsigned char>(text[i]);
  // The lead byte sets the length: C2 to DF two, E0 to EF three, F0 to F4 four. F5 and above also
  // fall into the three-byte case here, which is why the next condition tests the upper bound
  // again.
  std::size_t length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
  // The length is held against what is left of the text before the loop reads on, so a sequence
  // cut short at the end gives 0 and nothing past the end is read.
  if (length == 0 || byte > 0xF4 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

// Appends to `scales` without clearing it, so after a false return it may hold the scales that
// stood before the bad line; use it only when the result is true.
bool readStoreScales(const std::string& fileName, std::vector<StoreScale>& scales,
                     std::string& error) {
  common::TextLineList lines;
  std::size_t unended = 0;
  if (!common::TextLineList::readFile(fileName, lines, &unended) || unended != 0) {
    error = fileName + " cannot be read to its end";
    return false;
  }
  std::vector<std::string> fields;
  for (const common::TextLine& line : lines) {
    if (line.text.empty() || line.text[0] == '#') continue;
    StoreScale scale;
    // Nine fields are the least that lets fields[7] and fields[8] be read below. The number may
    // have no leading blank or plus sign, and one that does not fit 32 bits is refused as well.
    if (common::RecordFile::parseRecordLine(line.text, fields) != 0 || fields.size() < 9 ||
        std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), scale.number).ec !=
            std::errc()) {
      error = fileName + " line " + std::to_string(line.number) + " is not a scale's record";
      return false;
    }
    scale.subDriver = fields[7];
    scale.name = fields[8];
    scales.push_back(std::move(scale));
  }
  return true;
}

std::vector<ScaleStatus> scaleStatuses(const std::vector<StoreScale>& scales,
                                       const DeliveryJournal& journal) {
  std::vector<ScaleStatus> statuses;
  // Holds positions in `statuses` rather than pointers, because the vector may move its elements
  // while it is being filled.
  std::unordered_map<std::int32_t, std::size_t> index;
  for (const StoreScale& scale : scales) {
    // The first record of a number wins; a later one with the same number is dropped, so each
    // configured scale gets one row.
    if (!index.emplace(scale.number, statuses.size()).second) continue;
    statuses.push_back({scale, true, std::nullopt, "", "", 0});
  }
  std::map<std::int32_t, ScaleStatus> unknown;  // scales only the journal names, by number
  // Finds the row an entry belongs to, or makes one for a scale that is not configured, taking its
  // sub-driver from the entry. The reference stays good because `statuses` does not grow until
  // both loops below are done.
  auto statusOf = [&](const JournalScale& entry) -> ScaleStatus& {
    auto found = index.find(entry.scale);
    if (found != index.end()) return statuses[found->second];
    ScaleStatus& status = unknown[entry.scale];
    status.scale = {entry.scale, "", entry.subDriver};
    status.configured = false;
    return status;
  };
  // Oldest first, so each run's entry replaces what the runs before said.
  std::unordered_map<std::int32_t, std::int64_t> deliveredRun;
  for (const JournalScale& entry : journal.scales) {
    ScaleStatus& status = statusOf(entry);
    const JournalRun* run = runOf(journal, entry.run);
    status.last = entry;
    status.lastTime = run != nullptr ? run->time : "";
    // Only a full delivery moves the delivered time and run; a later failure replaces `last` but
    // leaves these two standing.
    if (entry.result == DeliveryResult::Delivered) {
      status.deliveredTime = status.lastTime;
      deliveredRun[entry.scale] = entry.run;
    }
  }
  // Every line a scale did not take has a line record of its own.
  for (const JournalLine& line : journal.lines) {
    auto delivered = deliveredRun.find(line.scale);
    // Lines up to and including the last full delivery are settled. With lines missed in runs 1
    // and 2 and a delivery in run 3, none is counted; a scale that was never delivered has no
    // entry here, so all its lines count.
    if (delivered != deliveredRun.end() && line.run <= delivered->second) continue;
    auto found = index.find(line.scale);
    ++(found != index.end() ? statuses[found->second] : unknown[line.scale]).failedSince;
  }
  // The map is walked in ascending key order, which puts these rows in order of scale number. It
  // is emptied of its values here and must not be used afterwards.
  for (auto& [number, status] : unknown) statuses.push_back(std::move(status));
  return statuses;
}

// A scale that no run addressed does not count against the result, and an empty list gives true.
bool allDelivered(const std::vector<ScaleStatus>& statuses) {
  return std::all_of(statuses.begin(), statuses.end(), [](const ScaleStatus& status) {
    return !status.last || status.last->result == DeliveryResult::Delivered;
  });
}

void printStatusTable(const std::vector<ScaleStatus>& statuses, const DeliveryJournal& journal,
                      std::ostream& out) {
  if (journal.runs.empty()) {
    out << "no run in the journal yet\n";
  } else {
    const JournalRun& run = journal.runs.back();
    out << "last run " << run.time << " of " << run.input << ", exit code " << run.exitCode << "\n";
  }
  // The columns are 7, 18, 12, 13, 21 and 21 characters wide, both in this heading and in the
  // padding below, so the two must change together. A time like "2026-12-16 06:00:00" takes 19 and
  // leaves two blanks.
  out << "scale  name              sub-driver  last result  last run             "
         "all delivered        failed since\n";
  for (const ScaleStatus& status : statuses) {
    std::string name = status.configured ? status.scale.name : "(not in config.cfg)";
    out << padded(std::to_string(status.scale.number), 7) << padded(name, 18)
        << padded(status.scale.subDriver, 12)
        << padded(status.last ? std::string(deliveryResultName(status.last->result)) : "none", 13)
        << padded(status.last ? status.lastTime : "-", 21)
        << padded(status.deliveredTime.empty() ? "never" : status.deliveredTime, 21)
        << status.failedSince << "\n";
  }
}

void printStatusJson(const std::vector<ScaleStatus>& statuses, const DeliveryJournal& journal,
                     std::ostream& out) {
  out << "{\"lastRun\":";
  if (journal.runs.empty()) {
    out << "null";
  } else {
    const JournalRun& run = journal.runs.back();
    out << "{\"run\":" << run.number << ",\"time\":" << jsonString(run.time)
        << ",\"input\":" << jsonString(run.input) << ",\"exitCode\":" << run.exitCode << "}";
  }
  out << ",\"allDelivered\":" << (allDelivered(statuses) ? "true" : "false") << ",\"scales\":[";
  // Empty before the first element and a comma after it, so no comma trails and an empty list
  // comes out as [].
  const char* comma = "";
  for (const ScaleStatus& status : statuses) {
    out << comma << "{\"scale\":" << status.scale.number
        << ",\"name\":" << (status.configured ? jsonString(status.scale.name) : "null")
        << ",\"subDriver\":" << jsonString(status.scale.subDriver) << ",\"lastResult\":"
        << (status.last ? jsonString(deliveryResultName(status.last->result)) : "null")
        << ",\"lastResultTime\":" << (status.last ? jsonString(status.lastTime) : "null")
        << ",\"lastDeliveredTime\":"
        << (status.deliveredTime.empty() ? "null" : jsonString(status.deliveredTime))
        << ",\"failedSince\":" << status.failedSince << "}";
    comma = ",";
  }
  out << "]}\n";
}

void printHistory(std::int32_t scale, const DeliveryJournal& journal, std::ostream& out) {
  bool any = false;
  for (const JournalScale& entry : journal.scales) {
    if (entry.scale != scale) continue;
    any = true;
    const JournalRun* run = runOf(journal, entry.run);
    out << (run != nullptr ? run->time : "") << "  " << (run != nullptr ? run->input : "") << "  "
        << deliveryResultName(entry.result) << ", " << entry.sent << " sent, " << takenText(entry)
        << " taken\n";
    // Goes through all lines again for each entry; a line belongs to it only when both run and
    // scale match, as one run may hold lines of several scales.
    for (const JournalLine& line : journal.lines) {
      if (line.run != entry.run || line.scale != scale) continue;
      out << "    line " << line.inputLine << ": " << deliveryResultName(line.result) << ", "
          << line.reason << ": " << line.sentLine << "\n";
    }
  }
  if (!any) out << "scale " << scale << " is in no run of the journal\n";
}

void printHistoryJson(std::int32_t scale, const DeliveryJournal& journal, std::ostream& out) {
  out << "{\"scale\":" << scale << ",\"runs\":[";
  const char* comma = "";
  for (const JournalScale& entry : journal.scales) {
    if (entry.scale != scale) continue;
    const JournalRun* run = runOf(journal, entry.run);
    // The run number comes from the entry itself and is there even if the run is not found, in
    // which case time and input are empty strings. An unknown count and an empty resend line
    // become null instead.
    out << comma << "{\"run\":" << entry.run
        << ",\"time\":" << jsonString(run != nullptr ? run->time : "")
        << ",\"input\":" << jsonString(run != nullptr ? run->input : "")
        << ",\"subDriver\":" << jsonString(entry.subDriver)
        << ",\"result\":" << jsonString(deliveryResultName(entry.result))
        << ",\"sent\":" << entry.sent
        << ",\"taken\":" << (entry.taken < 0 ? "null" : std::to_string(entry.taken))
        << ",\"lines\":[";
    const char* lineComma = "";
    for (const JournalLine& line : journal.lines) {
      if (line.run != entry.run || line.scale != scale) continue;
      out << lineComma << "{\"inputLine\":" << line.inputLine
          << ",\"result\":" << jsonString(deliveryResultName(line.result))
          << ",\"reason\":" << jsonString(line.reason) << ",\"sent\":" << jsonString(line.sentLine)
          << ",\"resend\":" << (line.resendLine.empty() ? "null" : jsonString(line.resendLine))
          << "}";
      lineComma = ",";
    }
    out << "]}";
    comma = ",";
  }
  out << "]}\n";
}

std::string resendText(const DeliveryJournal& journal, std::int64_t& lines,
                       std::int64_t& unaddressed) {
  lines = 0;
  unaddressed = 0;
  // Both counts are already zero here, so a journal without runs reports nothing to send; back()
  // below needs at least one run.
  if (journal.runs.empty()) return "";
  std::int64_t last = journal.runs.back().number;
  std::vector<const JournalLine*> missed;
  for (const JournalLine& line : journal.lines) {
    if (line.run != last) continue;
    if (line.resendLine.empty()) {
      ++unaddressed;
    } else {
      missed.push_back(&line);
    }
  }
  // In the order of the back-office file, so that a delete still comes
  // before the write that follows it; the scales of one line in journal order.
  std::stable_sort(missed.begin(), missed.end(), [](const JournalLine* a, const JournalLine* b) {
    return a->inputLine < b->inputLine;
  });
  std::string text;
  for (const JournalLine* line : missed) text += line->resendLine + "\r\n";
  lines = static_cast<std::int64_t>(missed.size());
  return text;
}

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else if (byte < 0x80) {
      json += static_cast<char>(byte);
    } else if (std::size_t length = utf8Length(text, i); length > 0) {
      json.append(text.substr(i, length));
      // The loop adds the last step itself: a two-byte sequence at index 3 moves i to 4 here and
      // to 5 for the next round.
      i += length - 1;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    }
  }
  return json + "\"";
}

}  // namespace engine
