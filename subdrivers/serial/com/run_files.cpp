/*
 * Handles the files of a serial run: progress values written when they change, input split into
 * lines of limited length, and output that grows by whole records. InputFile::next() may read one
 * byte too many and holds it in pending_ for the following call; -2 there means none is held.
 */
#include "subdrivers/serial/com/run_files.h"

#include "platform/file_system.h"

namespace serial {

void ProgressFile::write(int value, bool percent) {
  if (!enabled_ || value == last_) return;
  last_ = value;
  file_.write(std::to_string(value) + (percent ? "%" : "") + "\n");
  file_.flush();
}

bool InputFile::open(const std::string& path) {
  consumed_ = 0;
  pending_ = -2;
  sink_ = nullptr;
  if (!file_.open(path, platform::OpenMode::ReadBinary)) return false;
  size_ = platform::fileSize(path).value_or(0);
  return true;
}

void InputFile::reportProgress(ProgressSink sink) {
  // next() divides by size_, so a file of size zero or unknown size gets no sink.
  if (size_ > 0) sink_ = std::move(sink);
}

bool InputFile::next(std::size_t capacity, std::string& line,
                     const std::function<void()>& tooLong) {
  line.clear();
  for (;;) {
    int c = pending_;
    pending_ = -2;
    if (c == -2) {
      c = file_.isOpen() ? file_.readByte() : -1;
      ++consumed_;
    }
    // Drops the line feed left over from the carriage return that ended the line before.
    if (c == '\n' && line.empty()) continue;
    if (c == '\r' || c < 0) break;
    // One place of the capacity stays unused: 5 allows four characters.
    if (line.size() + 1 >= capacity) {
      // The line is full: this character begins the next one.
      if (tooLong) tooLong();
      pending_ = c;
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (sink_) {
    // Reading on to the end of the file counts one byte past its size; the
    // share never goes beyond the whole.
    std::uint64_t share = consumed_ * 100 / size_;
    sink_(static_cast<int>(share > 100 ? 100 : share));
  }
  return !line.empty();
}

void InputFile::close() {
  file_.close();
  if (sink_) sink_(100);
  sink_ = nullptr;
}

bool OutputFile::create(const std::string& path) {
  size_ = 0;
  return file_.open(path, platform::OpenMode::WriteBinary);
}

bool OutputFile::write(std::string_view record) {
  if (record.empty() || record.size() > 1496) return true;
  std::string line(record);
  line += "\r\n";
  if (file_.write(line) && file_.flush()) {
    // Counts whole records only, so a failed write is cut back to the end of the last good one.
    size_ += line.size();
    return true;
  }
  file_.cutBackTo(size_);
  return false;
}

}  // namespace serial
