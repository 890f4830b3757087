#include "platform/os_file.h"

#include <cstdio>

#include "platform/stream_mode.h"

// What reading and writing through the C runtime's streams does the same
// way on every system; opening, cutting back and syncing are the system's.

namespace platform {

namespace {

// One byte without taking the stream's lock: a file is used by one thread.
int nextByte(std::FILE* stream) {
#ifdef _WIN32
  return _getc_nolock(stream);
#else
  return getc_unlocked(stream);
#endif
}

}  // namespace

std::string streamMode(OpenMode mode, const char* extra) {
  const char* base = "rb";
  switch (mode) {
    case OpenMode::ReadText:
    case OpenMode::ReadBinary:
      break;
    case OpenMode::WriteText:
    case OpenMode::WriteBinary:
      base = "wb";
      break;
    case OpenMode::AppendText:
    case OpenMode::AppendBinary:
      base = "ab";
      break;
    case OpenMode::UpdateBinary:
      base = "r+b";
      break;
  }
  return std::string(base) + extra;
}

OsFile::~OsFile() { close(); }

int OsFile::readByte() {
  if (stream_ == nullptr) return -1;
  int c = nextByte(stream_);
  if (c == '\r' && text_) {
    int next = nextByte(stream_);
    if (next == '\n') return '\n';
    if (next != EOF) ungetc(next, stream_);
  }
  return c;
}

int OsFile::readAppendedByte() {
  if (stream_ == nullptr) return -1;
  // The end-of-file mark would otherwise end every later read at once, and
  // a seek to where we are makes the runtime read the file again instead
  // of trusting what it buffered (which not every runtime does by itself).
  if (std::feof(stream_) != 0) {
    std::clearerr(stream_);
    std::fseek(stream_, 0, SEEK_CUR);
  }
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

bool OsFile::close() {
  if (stream_ == nullptr) return false;
  bool ok = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return ok;
}

}  // namespace platform
