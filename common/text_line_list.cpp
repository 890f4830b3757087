#include "common/text_line_list.h"

#include "common/file_error_log.h"
#include "common/text_file.h"
#include "platform/file_system.h"

namespace common {

bool TextLineList::readFile(std::string_view name, TextLineList& list) {
  TextFile file;
  if (file.open(name, platform::OpenMode::ReadBinary) != TextFile::kOk) {
    reportFileError("open error -> {" + std::string(name) + "}");
    return false;
  }
  TextLine line;
  std::int32_t number = 0;
  int result;
  while ((result = readLineLogged(file, line.text)) == TextFile::kOk) {
    line.number = ++number;
    list.lines_.push_back(line);
  }
  file.close();
  // A file that opens but cannot be read (a folder, a failing disk) fails
  // as one that cannot be opened; only the end of the file ends a read.
  return result == TextFile::kEnd;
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
