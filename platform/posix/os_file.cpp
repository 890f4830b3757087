/*
 * Opens, truncates and syncs files through a stdio stream laid over a POSIX descriptor. Each way
 * of opening closes the previous file first and records in text_ whether the mode is a text mode.
 */
#include "platform/os_file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/stream_mode.h"

namespace platform {

// "e": close-on-exec, so the sub-drivers and plug-ins the engine starts do
// not inherit its open files.
constexpr const char* kNotInherited = "e";

bool OsFile::open(std::string_view name, OpenMode mode) {
  close();
  stream_ = std::fopen(toOsPath(name).c_str(), streamMode(mode, kNotInherited).c_str());
  text_ = isTextMode(mode);
  return stream_ != nullptr;
}

bool OsFile::openNotFollowingLinks(std::string_view name, OpenMode mode) {
  close();
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  if (mode == OpenMode::AppendText || mode == OpenMode::AppendBinary) {
    flags |= O_APPEND;
  } else if (mode == OpenMode::WriteText || mode == OpenMode::WriteBinary) {
    flags |= O_TRUNC;
  } else {
    // Modes other than writing and appending are refused before anything is created.
    return false;
  }
  int fd = ::open(toOsPath(name).c_str(), flags, 0666);
  return fd >= 0 && adopt(fd, mode);
}

// Takes over the descriptor in either case: on success the stream owns it, on failure it is closed
// here, so the caller must not close it again.
bool OsFile::adopt(int descriptor, OpenMode mode) {
  close();
  stream_ = ::fdopen(descriptor, streamMode(mode, kNotInherited).c_str());
  if (stream_ == nullptr) {
    ::close(descriptor);
    return false;
  }
  text_ = isTextMode(mode);
  return true;
}

bool OsFile::cutBackTo(std::uint64_t size) {
  if (stream_ == nullptr) return false;
  // Drops bytes still in the buffer, which would otherwise be written out after the cut.
  __fpurge(stream_);
  auto offset = static_cast<off_t>(size);
  return ::ftruncate(fileno(stream_), offset) == 0 && ::fseeko(stream_, offset, SEEK_SET) == 0;
}

bool OsFile::sync() { return flush() && ::fsync(fileno(stream_)) == 0; }

}  // namespace platform
