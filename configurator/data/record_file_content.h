#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace configurator {

/// One line of a data file as it was read: a record with its fields, or a
/// line that is none (a "#" comment or an empty line).
struct RecordFileLine {
  std::string raw;                  ///< the line's bytes, without its CR LF
  std::vector<std::string> fields;  ///< a record's fields
  bool record = false;
};

/// A data file of the configuration program as it was read: every line up
/// to where the reading stopped, and the bytes the file held. The reading
/// is the record files' own: lines end at CR LF, "#" lines and empty lines
/// are no records, and the reading stops at a line that is no record (a
/// quote left open, a bare word), at text after the last CR LF (a last line
/// without CR LF, or a file whose lines end in LF or CR alone), or at a
/// read error. Nothing from the stop on is taken.
struct RecordFileContent {
  bool exists = false;
  bool readable = true;  ///< false for a file that exists but cannot be read
  std::string bytes;     ///< the whole file as it was read
  std::vector<RecordFileLine> lines;
  std::int32_t stopLine = 0;  ///< the 1-based line the reading stopped at; 0: read to its end

  bool readToItsEnd() const { return stopLine == 0; }
  /// The lines as a file: each line's bytes and CR LF.
  std::string text() const;
};

/// Reads the file at `path`. A missing file is an empty one; a file that
/// exists but cannot be read is read up to its first line.
RecordFileContent readRecordFileContent(const std::string& path);
/// The same for bytes held in memory.
RecordFileContent parseRecordFileContent(std::string bytes);

}  // namespace configurator
