#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/os_file.h"

namespace serial {

/// The progress file: one line per change, flushed at once; a value equal
/// to the last one written is not written again. Writes nothing until it is
/// enabled (with the log).
class ProgressFile {
 public:
  bool create(const std::string& path) { return file_.open(path, platform::OpenMode::WriteText); }
  void enable() { enabled_ = file_.isOpen(); }
  /// "37%" while the input's bytes drive it, a bare count of records otherwise.
  void write(int value, bool percent);
  void close() { file_.close(); }

 private:
  platform::OsFile file_;
  bool enabled_ = false;
  int last_ = -99;
};

/// The input file read line by line as the serial programs read it: a CR or
/// the end of the file ends a line, LFs at the start of a line are skipped,
/// a line longer than `capacity` - 1 characters is cut there (the rest is
/// the next line), an LF left at its end is removed, and an empty line is
/// the end of the input. While byte progress is on, each line read reports
/// the share of the file consumed, in per cent.
class InputFile {
 public:
  using ProgressSink = std::function<void(int percent)>;

  bool open(const std::string& path);
  /// Lets the bytes consumed drive `sink` (when the file is not empty).
  void reportProgress(ProgressSink sink);
  /// The next line; false at the end of the input. `tooLong` is called
  /// when a line is cut.
  bool next(std::size_t capacity, std::string& line, const std::function<void()>& tooLong);
  /// Closes the file; byte progress then reports 100 and stops.
  void close();

 private:
  platform::OsFile file_;
  ProgressSink sink_;
  std::uint64_t size_ = 0;
  std::uint64_t consumed_ = 0;
  int pending_ = -2;  // a character read but not yet taken (-2: none)
};

/// The output file: one line per record of 1 to 1496 characters, each
/// followed by CR LF; an empty or longer record is left out but counts as
/// written. Each record reaches the file before write() returns, so a full
/// disk is found at the record it stops, and the file never keeps a record
/// in part.
class OutputFile {
 public:
  bool create(const std::string& path);
  /// False when the record could not be written whole (the file then ends
  /// with the record before it).
  bool write(std::string_view record);
  /// False when the last writes could not be completed.
  bool close() { return file_.close(); }

 private:
  platform::OsFile file_;
  std::uint64_t size_ = 0;  // the bytes of the whole records written
};

}  // namespace serial
