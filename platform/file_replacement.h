#pragma once

#include <string>
#include <string_view>

#include "platform/os_file.h"

namespace platform {

/// Writes a file anew so that it is never seen half written, and never
/// writes where it should not: the new contents go to a temporary file
/// beside the target, made with exclusive creation under a name no one can
/// predict (a link planted at any name is never followed), with the mode
/// and owner of the file it replaces; commit() forces the contents to the
/// disk and renames the temporary file over the target in one step.
///
/// Only a regular file is replaced: a target that exists as a link, a
/// device, a FIFO or a folder makes begin() fail and is left as it is.
/// Destroyed without commit(), the temporary file is removed.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Opens the temporary file for `target` in `mode` (WriteText or
  /// WriteBinary). A target that does not exist yet is created with
  /// `newFileMode` (less the process's umask); an existing one keeps its
  /// own. False when the target is not a regular file or the temporary
  /// file cannot be made.
  bool begin(std::string_view target, OpenMode mode = OpenMode::WriteBinary,
             unsigned newFileMode = 0666);
  /// Writes all of `data` to the temporary file; false when it fails.
  bool write(std::string_view data);
  /// Flushes and syncs the temporary file, renames it over the target and
  /// syncs the folder. False, with the target as it was, when anything
  /// before the rename fails; false too when the folder cannot be synced
  /// after it (the new file has then taken the name).
  bool commit();
  /// Gives up: the temporary file is removed, the target stays as it was.
  void abandon();

 private:
  std::string target_;     // as the operating system names it
  std::string temporary_;  // empty when none is open
  OsFile file_;
};

}  // namespace platform
