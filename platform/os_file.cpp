#include "platform/os_file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace platform {

namespace {

// "e": close-on-exec, so the sub-drivers and plug-ins the engine starts do
// not inherit its open files.
const char* fopenMode(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadText:
    case OpenMode::ReadBinary:
      return "rbe";
    case OpenMode::WriteText:
    case OpenMode::WriteBinary:
      return "wbe";
    case OpenMode::AppendText:
    case OpenMode::AppendBinary:
      return "abe";
    case OpenMode::UpdateBinary:
      return "r+be";
  }
  return "rbe";
}

bool isTextMode(OpenMode mode) {
  return mode == OpenMode::ReadText || mode == OpenMode::WriteText || mode == OpenMode::AppendText;
}

}  // namespace

OsFile::~OsFile() { close(); }

bool OsFile::open(std::string_view name, OpenMode mode) {
  close();
  stream_ = std::fopen(toOsPath(name).c_str(), fopenMode(mode));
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
    return false;
  }
  int fd = ::open(toOsPath(name).c_str(), flags, 0666);
  return fd >= 0 && adopt(fd, mode);
}

bool OsFile::adopt(int descriptor, OpenMode mode) {
  close();
  stream_ = ::fdopen(descriptor, fopenMode(mode));
  if (stream_ == nullptr) {
    ::close(descriptor);
    return false;
  }
  text_ = isTextMode(mode);
  return true;
}

int OsFile::readByte() {
  if (stream_ == nullptr) return -1;
  int c = getc_unlocked(stream_);
  if (c == '\r' && text_) {
    int next = getc_unlocked(stream_);
    if (next == '\n') return '\n';
    if (next != EOF) ungetc(next, stream_);
  }
  return c;
}

int OsFile::readAppendedByte() {
  if (stream_ == nullptr) return -1;
  // The end-of-file mark would otherwise end every later read at once.
  clearerr(stream_);
  return readByte();
}

long OsFile::readSome(std::string& bytes, std::size_t most) {
  if (stream_ == nullptr) return -1;
  std::size_t before = bytes.size();
  bytes.resize(before + most);
  std::size_t got = std::fread(bytes.data() + before, 1, most, stream_);
  bytes.resize(before + got);
  if (got == 0 && std::ferror(stream_) != 0) return -1;
  return static_cast<long>(got);
}

bool OsFile::readFailed() const { return stream_ == nullptr || std::ferror(stream_) != 0; }

bool OsFile::write(std::string_view data) {
  if (stream_ == nullptr) return false;
  if (!text_) {
    return std::fwrite(data.data(), 1, data.size(), stream_) == data.size();
  }
  size_t start = 0;
  while (start < data.size()) {
    size_t newline = data.find('\n', start);
    size_t end = newline == std::string_view::npos ? data.size() : newline;
    if (std::fwrite(data.data() + start, 1, end - start, stream_) != end - start) return false;
    if (newline == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, stream_) != 2) return false;
    start = newline + 1;
  }
  return true;
}

bool OsFile::flush() { return stream_ != nullptr && std::fflush(stream_) == 0; }

bool OsFile::cutBackTo(std::uint64_t size) {
  if (stream_ == nullptr) return false;
  __fpurge(stream_);
  auto offset = static_cast<off_t>(size);
  return ::ftruncate(fileno(stream_), offset) == 0 && ::fseeko(stream_, offset, SEEK_SET) == 0;
}

bool OsFile::sync() { return flush() && ::fsync(fileno(stream_)) == 0; }

bool OsFile::close() {
  if (stream_ == nullptr) return false;
  bool ok = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return ok;
}

}  // namespace platform
