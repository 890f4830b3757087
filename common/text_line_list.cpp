#include "common/text_line_list.h"

#include "common/file_error_log.h"
#include "common/text_file.h"
#include "platform/file_system.h"

namespace common {

bool TextLineList::readFile(std::string_view name, TextLineList& list, std::size_t* unended) {
  TextFile file;
  if (file.open(name, platform::OpenMode::ReadBinary) != TextFile::kOk) {
    reportFileError("open error -> {" + std::string(name) + "}");
    return false;
  }
  // Read in large blocks and split in memory: far cheaper than byte by
  // byte. Each block is split up to its last CR LF; the rest waits for the
  // next block. A file that opens but cannot be read (a folder, a failing
  // disk) fails as one that cannot be opened.
  constexpr std::size_t kBlock = 1 << 20;
  std::string pending;
  int result;
  while ((result = file.readSome(pending, kBlock)) == TextFile::kOk) {
    std::size_t cut = pending.rfind("\r\n");
    if (cut == std::string::npos) continue;
    splitLines(std::string_view(pending).substr(0, cut + 2), list);
    pending.erase(0, cut + 2);
  }
  file.close();
  splitLines(pending, list);
  if (unended != nullptr) {
    std::size_t cut = pending.rfind("\r\n");
    *unended = cut == std::string::npos ? pending.size() : pending.size() - cut - 2;
  }
  if (result == TextFile::kEnd) return true;
  reportFileError("read error -> {" + std::string(name) + "}");
  return false;
}

void TextLineList::splitLines(std::string_view bytes, TextLineList& list) {
  auto number = static_cast<std::int32_t>(list.lines_.size());
  std::size_t start = 0;
  for (;;) {
    // The next CR LF; CRs before it that are not followed by LF stay in the line.
    std::size_t end = start;
    bool innerCr = false;
    for (;;) {
      end = bytes.find('\r', end);
      if (end == std::string_view::npos || end + 1 >= bytes.size()) return;
      if (bytes[end + 1] == '\n') break;
      innerCr = true;
      ++end;
    }
    std::string_view raw = bytes.substr(start, end - start);
    TextLine& line = list.lines_.emplace_back();
    line.number = ++number;
    if (!innerCr) {
      line.text.assign(raw);
    } else {
      line.text.reserve(raw.size());
      for (std::size_t i = 0; i < raw.size(); ++i) {
        // A CR is dropped when another CR follows it (the line's last CR
        // is followed by the CR of the CR LF).
        if (raw[i] == '\r' && start + i + 1 < bytes.size() && bytes[start + i + 1] == '\r')
          continue;
        line.text.push_back(raw[i]);
      }
    }
    start = end + 2;
  }
}

namespace {

template <class Texts, class TextOf>
bool writeEach(std::string_view name, const Texts& texts, TextOf textOf, bool binary, bool append) {
  TextFile file;
  if (file.open(name, TextFile::writeMode(binary, append)) != TextFile::kOk) {
    reportFileError("open error -> {" + std::string(name) + "}");
    return false;
  }
  bool ok = true;
  for (const auto& text : texts) {
    if (writeLogged(file, textOf(text)) != TextFile::kOk) {
      ok = false;
      break;
    }
  }
  if (file.close() != TextFile::kOk && ok) {
    reportFileError("write error -> {" + std::string(name) + "}");
    ok = false;
  }
  return ok;
}

}  // namespace

bool TextLineList::writeFile(std::string_view name, const TextLineList& list, bool binary,
                             bool append) {
  return writeEach(
      name, list.lines_, [](const TextLine& line) -> std::string_view { return line.text; }, binary,
      append);
}

bool TextLineList::writeTexts(std::string_view name, const std::vector<std::string_view>& texts,
                              bool binary, bool append) {
  return writeEach(
      name, texts, [](std::string_view text) { return text; }, binary, append);
}

void TextLineList::deleteFiles(std::string_view folder, std::string_view pattern) {
  std::string where(folder);
  for (const std::string& found : platform::findFiles(where + std::string(pattern))) {
    platform::removeFile(where + found);
  }
}

bool TextLineList::first(TextLine& line) {
  cursor_ = 0;
  if (lines_.empty()) return false;
  line = lines_[0];
  return true;
}

bool TextLineList::next(TextLine& line) {
  if (cursor_ + 1 >= lines_.size()) {
    cursor_ = lines_.size();
    return false;
  }
  line = lines_[++cursor_];
  return true;
}

void TextLineList::clear() {
  lines_.clear();
  cursor_ = 0;
}

}  // namespace common
