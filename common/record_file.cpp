#include "common/record_file.h"

namespace common::RecordFile {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

class RecordLineParser {
 public:
  RecordLineParser(std::string_view line, std::vector<std::string>& fields)
      : line_(line), fields_(fields) {}

  int parse() {
    skipBlanks();
    if (atEnd() || line_[pos_] == '#') return TextFile::kOk;  // no field at all
    bool afterComma = false;
    for (;;) {
      // At the start of a field: the start of the line or just after a comma.
      skipBlanks();
      if (atEnd() || line_[pos_] == '#') return endOfLine(afterComma);
      char c = line_[pos_];
      if (c == ',') {
        fields_.emplace_back();
        ++pos_;
        afterComma = true;
        continue;
      }
      bool complete = c == '"' ? readQuoted() : readNumber();
      if (!complete) return endOfLine(afterComma);
      skipBlanks();
      if (atEnd()) return TextFile::kOk;
      if (line_[pos_] != ',') return kSyntaxError;
      ++pos_;
      afterComma = true;
    }
  }

 private:
  bool atEnd() const { return pos_ >= line_.size(); }
  void skipBlanks() {
    while (!atEnd() && isBlank(line_[pos_])) ++pos_;
  }

  // The line ends where a field should have started; when a comma came
  // before, that comma still separates a final empty field.
  int endOfLine(bool afterComma) {
    if (afterComma) fields_.emplace_back();
    return TextFile::kOk;
  }

  bool readQuoted() {
    std::string field;
    size_t i = pos_ + 1;
    bool first = true;
    for (; i < line_.size(); ++i) {
      char c = line_[i];
      if (c == '"') break;
      if (c == '\\' && i + 1 < line_.size()) {
        char escaped = line_[i + 1];
        // A leading backslash is kept unless it escapes a quote or a
        // backslash, so hand-written files that begin a field with one keep it.
        if (first && escaped != '"' && escaped != '\\') {
          field.push_back(c);
        } else {
          field.push_back(escaped);
          ++i;
        }
      } else {
        field.push_back(c);
      }
      first = false;
    }
    if (i >= line_.size()) return false;  // no closing quote
    fields_.push_back(std::move(field));
    pos_ = i + 1;
    return true;
  }

  bool readNumber() {
    size_t i = pos_;
    if (line_[i] == '-')
      ++i;
    else if (!isNumberChar(line_[i]))
      return false;
    while (i < line_.size() && isNumberChar(line_[i])) ++i;
    if (i < line_.size() && line_[i] == '-') return false;
    fields_.emplace_back(line_.substr(pos_, i - pos_));
    pos_ = i;
    return true;
  }

  std::string_view line_;
  std::vector<std::string>& fields_;
  size_t pos_ = 0;
};

}  // namespace

int parseRecordLine(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  return RecordLineParser(line, fields).parse();
}

int readRecord(TextFile& file, std::vector<std::string>& fields) {
  std::string line;
  for (;;) {
    int result = readLineLogged(file, line);
    if (result != TextFile::kOk) return result;
    if (!line.empty() && line[0] != '#') break;
  }
  return parseRecordLine(line, fields);
}

std::string formatRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    line.push_back('"');
    for (char c : fields[i]) {
      if (c == '"' || c == '\\') line.push_back('\\');
      line.push_back(c);
    }
    line.push_back('"');
  }
  line.push_back('\n');
  return line;
}

int writeRecord(TextFile& file, const std::vector<std::string>& fields) {
  return writeLogged(file, formatRecord(fields));
}

}  // namespace common::RecordFile
