/*
 * Keeps the scale's records in step with the records file by comparing the file's text with
 * known_, its text as last read or written here. A session's start loads the list only when the
 * two differ. Lines the list accepts are noted, and the session's end carries them out again on a
 * file that changed meanwhile before replacing it.
 */
#include "tools/serial_scale/kept_records.h"

#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/os_file.h"

namespace scale_sim {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

}  // namespace

bool KeptRecords::readFile(std::string& text) const {
  text.clear();
  if (!platform::fileExists(file_)) return true;
  platform::OsFile input;
  if (!input.open(file_, platform::OpenMode::ReadBinary)) return false;
  long got;
  while ((got = input.readSome(text, kChunk)) > 0) {
  }
  return got == 0;
}

bool KeptRecords::writeFile(const std::string& text) const {
  platform::FileReplacement replacement;
  return replacement.begin(file_) && replacement.write(text) && replacement.commit();
}

void KeptRecords::beginSession() {
  endSession();
  if (file_.empty()) return;
  std::string text;
  if (!readFile(text)) {
    complaints_ << "serialscale: cannot read " << file_
                << " to its end: the scale keeps what it held\n";
    return;
  }
  // Equal text leaves the list alone, so PLUs that a failed write left only in memory are still
  // held in the next session.
  if (text == known_) return;
  list_.load(text);
  known_ = std::move(text);
}

void KeptRecords::take(std::string_view line) {
  if (list_.take(line)) session_.emplace_back(line);
}

void KeptRecords::endSession() {
  std::vector<std::string> lines;
  // Emptied before any return, so no line is carried out again in a later session.
  lines.swap(session_);
  if (lines.empty() || file_.empty()) return;
  std::string text;
  if (!readFile(text)) {
    complaints_ << "serialscale: cannot read " << file_
                << " to its end, so it is not written: the PLUs stay in memory\n";
    return;
  }
  if (text != known_) {
    list_.load(text);
    for (const std::string& line : lines) list_.take(line);
    // Set before the write: should that fail, known_ still matches the file.
    known_ = std::move(text);
  }
  std::string held = list_.text();
  if (!writeFile(held)) {
    complaints_ << "serialscale: cannot write " << file_
                << " anew (it must be a regular file in a folder we may write): the PLUs stay "
                   "in memory\n";
    return;
  }
  known_ = std::move(held);
}

}  // namespace scale_sim
