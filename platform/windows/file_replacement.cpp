#include "platform/file_replacement.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "platform/file_system.h"
#include "platform/unpredictable_name.h"

namespace platform {

// A new file takes the access rights its folder gives (Windows has no mode
// bits to pass on); the replace in commit() hands on those of the file it
// replaces. CREATE_NEW fails on any name that exists, a link included.
bool FileReplacement::begin(std::string_view target, OpenMode mode,
                            [[maybe_unused]] unsigned newFileMode) {
  abandon();
  target_ = toOsPath(target);
  DWORD attributes = GetFileAttributesA(target_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return false;
  } else if (!isRegularFile(target_)) {
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target_ + unpredictableSuffix();
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), 0);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileA(name.c_str());
      return false;
    }
    if (!file_.adopt(fd, mode)) {
      DeleteFileA(name.c_str());
      return false;
    }
    temporary_ = std::move(name);
    return true;
  }
  return false;
}

// ReplaceFile keeps the replaced file's access rights (and, on most file
// systems, its attributes) on the new one; a target that does not exist
// yet is a plain rename. Both write through, so no folder needs a sync of
// its own.
bool FileReplacement::commit() {
  if (temporary_.empty()) return false;
  bool written = file_.sync();
  written = file_.close() && written;
  DWORD kept = GetFileAttributesA(target_.c_str());
  bool replaced = false;
  if (written) {
    replaced = kept != INVALID_FILE_ATTRIBUTES
                   ? ReplaceFileA(target_.c_str(), temporary_.c_str(), nullptr,
                                  REPLACEFILE_WRITE_THROUGH, nullptr, nullptr) != 0
                   : MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!replaced) {
    abandon();
    return false;
  }
  temporary_.clear();
  // Not every file system the replace runs on hands the attributes on.
  return kept == INVALID_FILE_ATTRIBUTES || SetFileAttributesA(target_.c_str(), kept) != 0;
}

void FileReplacement::abandon() {
  if (temporary_.empty()) return;
  file_.close();
  DeleteFileA(temporary_.c_str());
  temporary_.clear();
}

}  // namespace platform
