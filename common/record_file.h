#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

namespace common {

/// The comma-separated record format of the configuration and data files:
/// one record per line, quoted texts or bare numbers separated by commas.
namespace RecordFile {

constexpr int kSyntaxError = 3;

/// Reads the next record, skipping empty lines and lines that begin with
/// "#". kOk with the fields, TextFile::kEnd at the end of the file, the
/// read error code, or kSyntaxError for a malformed line. Callers stop at
/// the first result that is not kOk.
int readRecord(TextFile& file, std::vector<std::string>& fields);

/// Parses one record line into `fields` (cleared first). kOk or kSyntaxError.
///  - Two commas in a row hold an empty field; a comma at the end of the
///    line gives a final empty field.
///  - A quoted field decodes \" to " and \\ to \; a backslash before any
///    other character gives that character, except as the field's first
///    character, where it is kept.
///  - A bare field must be a number: an optional "-", then figures and ".".
///  - "#" where a field may start, a bare field that is no number, and a
///    quoted field without its closing quote end the line; the field
///    started there is dropped (a comma before it still gives an empty field).
int parseRecordLine(std::string_view line, std::vector<std::string>& fields);

/// The line that writeRecord writes: every field in double quotes with its
/// double quotes and backslashes escaped, separated by commas, ended by "\n".
std::string formatRecord(const std::vector<std::string>& fields);

/// Writes formatRecord(fields); the write result. Files opened in text
/// mode get CR LF line ends.
int writeRecord(TextFile& file, const std::vector<std::string>& fields);

}  // namespace RecordFile

}  // namespace common
