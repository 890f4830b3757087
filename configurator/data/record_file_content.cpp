/*
 * Reads a data file into lines that keep both their exact bytes and their parsed fields, so that
 * unchanged lines can be written back as they were. readRecordFileContent() gathers the bytes and
 * parseRecordFileContent() splits them, recording in `stopLine` where reading had to end.
 */
#include "configurator/data/record_file_content.h"

#include "common/record_file.h"
#include "common/text_file.h"
#include "common/text_line_list.h"
#include "platform/file_system.h"
#include "platform/os_file.h"

namespace configurator {

std::string RecordFileContent::text() const {
  std::string result;
  for (const RecordFileLine& line : lines) {
    result += line.raw;
    result += "\r\n";
  }
  return result;
}

RecordFileContent parseRecordFileContent(std::string bytes) {
  RecordFileContent content;
  content.exists = true;
  // The readers' lines (a CR before another CR is dropped) beside the bytes
  // of each, which are what a line written back unchanged must keep.
  common::TextLineList lines;
  common::TextLineList::splitLines(bytes, lines);
  std::size_t start = 0;
  for (const common::TextLine& line : lines) {
    // Walks the bytes in step with the split lines, which relies on one line for each CR LF. In
    // "#a\r\n#b\r\n" the first line ends at 2 and the next starts at 4.
    std::size_t end = bytes.find("\r\n", start);
    RecordFileLine& kept = content.lines.emplace_back();
    kept.raw.assign(bytes, start, end - start);
    start = end + 2;
    if (line.text.empty() || line.text[0] == '#') continue;
    if (common::RecordFile::parseRecordLine(line.text, kept.fields) != common::TextFile::kOk) {
      // Takes back the line just added, so `lines` ends before the one at fault.
      content.lines.pop_back();
      content.stopLine = line.number;
      break;
    }
    kept.record = true;
  }
  // Bytes left after the last CR LF count as one more line: after two whole lines the stop is 3.
  // An earlier stop is kept.
  if (content.stopLine == 0 && start < bytes.size()) {
    content.stopLine = static_cast<std::int32_t>(content.lines.size()) + 1;
  }
  content.bytes = std::move(bytes);
  return content;
}

RecordFileContent readRecordFileContent(const std::string& path) {
  if (!platform::fileExists(path)) return {};
  platform::OsFile file;
  std::string bytes;
  bool whole = file.open(path, platform::OpenMode::ReadBinary);
  while (whole) {
    long got = file.readSome(bytes, std::size_t{64} << 10);
    // 0 means the end of the file and a negative count a read error, which drops what was read so
    // far.
    if (got == 0) break;
    whole = got > 0;
  }
  if (whole) return parseRecordFileContent(std::move(bytes));
  RecordFileContent unreadable;
  unreadable.exists = true;
  unreadable.readable = false;
  unreadable.stopLine = 1;
  return unreadable;
}

}  // namespace configurator
