#pragma once

#include <string>
#include <string_view>

#include "platform/os_file.h"

namespace common {

/// A file handle that remembers the name it was opened under (for error
/// lines). Lines end only at CR LF. Results are the system's small codes.
class TextFile {
 public:
  static constexpr int kOk = 0;
  static constexpr int kOpenFailed = 1;   ///< open
  static constexpr int kNotOpen = 2;      ///< close of a file that was not open
  static constexpr int kReadFailed = 3;   ///< read line: not open, or a read error
  static constexpr int kWriteFailed = 4;  ///< write: not open, or the write failed
  static constexpr int kEnd = 5;          ///< read line: end of file

  /// The open mode number of the system: 2 + 1 if binary + 2 if append.
  static platform::OpenMode writeMode(bool binary, bool append);

  /// kOk or kOpenFailed; the name is remembered only on success.
  int open(std::string_view name, platform::OpenMode mode);
  /// open() for writing a file of a fixed name that someone else could
  /// have planted a link at: a link at `name` is not followed (kOpenFailed).
  int openNotFollowingLinks(std::string_view name, platform::OpenMode mode);
  /// Reads up to the next CR LF. kOk with the line's text, kEnd at the end
  /// of the file (`text` then holds an incomplete rest that must not be
  /// used), kReadFailed when not open or the read failed.
  int readLine(std::string& text);
  /// Appends up to `most` of the next bytes of a file opened in a binary
  /// mode to `bytes`: kOk, kEnd when none was left, or kReadFailed when
  /// not open or a read failed.
  int readSome(std::string& bytes, std::size_t most);
  /// Writes the characters of `text` exactly (no newline is added).
  int write(std::string_view text);
  void flush();
  /// Flushes and forces the contents to the disk; false when that fails.
  bool sync();
  /// kOk; kNotOpen when the file was not open; kWriteFailed when the last
  /// buffered writes could not be flushed. Empties the name.
  int close();

  const std::string& name() const { return name_; }
  bool isOpen() const { return file_.isOpen(); }

 private:
  platform::OsFile file_;
  std::string name_;
};

/// readLine that reports a result other than kOk and kEnd as
/// "read error -> {name}".
int readLineLogged(TextFile& file, std::string& text);
/// write that reports a failure as "write error -> {name}".
int writeLogged(TextFile& file, std::string_view text);

}  // namespace common
