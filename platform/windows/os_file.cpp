#include "platform/os_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/file_system.h"
#include "platform/stream_mode.h"

namespace platform {

// "N": not inherited, so the sub-drivers and plug-ins the engine starts do
// not hold its open files. _fdopen takes no "N": a descriptor we adopt was
// made not inheritable already.
constexpr const char* kNotInherited = "N";

bool OsFile::open(std::string_view name, OpenMode mode) {
  close();
  stream_ = std::fopen(toOsPath(name).c_str(), streamMode(mode, kNotInherited).c_str());
  text_ = isTextMode(mode);
  return stream_ != nullptr;
}

// The name is opened as it is, a link at it included, and refused when it
// turns out to be a link: the check and the use are the same handle.
bool OsFile::openNotFollowingLinks(std::string_view name, OpenMode mode) {
  close();
  bool append = mode == OpenMode::AppendText || mode == OpenMode::AppendBinary;
  if (!append && mode != OpenMode::WriteText && mode != OpenMode::WriteBinary) return false;
  HANDLE handle =
      CreateFileA(toOsPath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool plainFile = GetFileInformationByHandle(handle, &info) != 0 &&
                   (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  FILE_END_OF_FILE_INFO empty{};
  if (!plainFile ||
      (!append && !SetFileInformationByHandle(handle, FileEndOfFileInfo, &empty, sizeof empty))) {
    CloseHandle(handle);
    return false;
  }
  int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), append ? _O_APPEND : 0);
  if (fd < 0) {
    CloseHandle(handle);
    return false;
  }
  return adopt(fd, mode);
}

bool OsFile::adopt(int descriptor, OpenMode mode) {
  close();
  stream_ = ::_fdopen(descriptor, streamMode(mode, "").c_str());
  if (stream_ == nullptr) {
    ::_close(descriptor);
    return false;
  }
  text_ = isTextMode(mode);
  return true;
}

bool OsFile::cutBackTo(std::uint64_t size) {
  if (stream_ == nullptr) return false;
  std::fflush(stream_);
  std::clearerr(stream_);
  auto offset = static_cast<long long>(size);
  return ::_chsize_s(_fileno(stream_), offset) == 0 && ::_fseeki64(stream_, offset, SEEK_SET) == 0;
}

bool OsFile::sync() { return flush() && ::_commit(_fileno(stream_)) == 0; }

}  // namespace platform
