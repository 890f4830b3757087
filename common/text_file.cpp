/*
 * Puts the system's result codes on top of the platform's file handle and reads lines that end
 * only at CR LF. The name is set after a successful open and emptied by close, so the two logging
 * functions can name the file in their reports while it is open.
 */
#include "common/text_file.h"

#include "common/file_error_log.h"

namespace common {

platform::OpenMode TextFile::writeMode(bool binary, bool append) {
  using platform::OpenMode;
  if (append) return binary ? OpenMode::AppendBinary : OpenMode::AppendText;
  return binary ? OpenMode::WriteBinary : OpenMode::WriteText;
}

int TextFile::open(std::string_view name, platform::OpenMode mode) {
  // Closing first also empties the name, so after a failed open it is not that of the earlier
  // file. The result of this close is not passed on.
  close();
  if (!file_.open(name, mode)) return kOpenFailed;
  name_ = name;
  return kOk;
}

int TextFile::openNotFollowingLinks(std::string_view name, platform::OpenMode mode) {
  close();
  if (!file_.openNotFollowingLinks(name, mode)) return kOpenFailed;
  name_ = name;
  return kOk;
}

int TextFile::readLine(std::string& text) {
  text.clear();
  if (!file_.isOpen()) return kReadFailed;
  bool previousWasCr = false;
  for (;;) {
    int c = file_.readByte();
    // A CR still held back at the end of the file is not in the text: "ab\r" gives kEnd with "ab".
    if (c < 0) return file_.readFailed() ? kReadFailed : kEnd;
    if (c == '\r') {
      // Not stored yet: only the byte after it tells whether it ends the line.
      previousWasCr = true;
      continue;
    }
    // A run of CRs counts as one, since the flag holds only the last: "a\r\rb" gives "a\rb", and
    // "ab\r\r\n" is the line "ab".
    if (previousWasCr) {
      if (c == '\n') return kOk;
      text.push_back('\r');
    }
    text.push_back(static_cast<char>(c));
    previousWasCr = false;
  }
}

int TextFile::readSome(std::string& bytes, std::size_t most) {
  if (!file_.isOpen()) return kReadFailed;
  long got = file_.readSome(bytes, most);
  return got < 0 ? kReadFailed : got == 0 ? kEnd : kOk;
}

int TextFile::write(std::string_view text) {
  if (!file_.isOpen()) return kWriteFailed;
  return file_.write(text) ? kOk : kWriteFailed;
}

void TextFile::flush() { file_.flush(); }

bool TextFile::sync() { return file_.sync(); }

int TextFile::close() {
  if (!file_.isOpen()) return kNotOpen;
  bool flushed = file_.close();
  name_.clear();
  return flushed ? kOk : kWriteFailed;
}

int readLineLogged(TextFile& file, std::string& text) {
  int result = file.readLine(text);
  if (result != TextFile::kOk && result != TextFile::kEnd) {
    reportFileError("read error -> {" + file.name() + "}");
  }
  return result;
}

int writeLogged(TextFile& file, std::string_view text) {
  int result = file.write(text);
  if (result != TextFile::kOk) reportFileError("write error -> {" + file.name() + "}");
  return result;
}

}  // namespace common
