#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_line.h"

namespace common {

/// A whole file as numbered lines, with a cursor for first/next traversal.
class TextLineList {
 public:
  /// Appends every complete (CR LF terminated) line of the file, numbered
  /// on from the lines the list holds (from 1 in an empty list); text after
  /// the last CR LF is dropped. False, after reporting
  /// "open error -> {name}", when the file cannot be opened, and after
  /// "read error -> {name}" when it cannot be read to its end (the lines
  /// read before the error are kept). `unended`, when given, gets the
  /// number of bytes after the last CR LF: a last line without its line
  /// end, or a whole file of LF line ends, which are no lines.
  static bool readFile(std::string_view name, TextLineList& list, std::size_t* unended = nullptr);
  /// Appends the complete lines of `bytes`, numbered on from the lines the
  /// list holds, as readFile reads them from a file: a line ends at CR LF;
  /// within it a CR followed by another CR is dropped and any other CR
  /// kept; text after the last CR LF is no line.
  static void splitLines(std::string_view bytes, TextLineList& list);
  /// Writes the text of every line exactly as stored (lines that are to end
  /// with a newline hold it). Reports "open error -> {name}" and returns
  /// false when the file cannot be opened, false also when a write fails.
  static bool writeFile(std::string_view name, const TextLineList& list, bool binary, bool append);
  /// The same for texts held elsewhere, without copying them into a list.
  static bool writeTexts(std::string_view name, const std::vector<std::string_view>& texts,
                         bool binary, bool append);
  /// Removes every file matching `folder` + `pattern` (a wildcard name such
  /// as "_*.txt"); files that cannot be removed are skipped silently.
  static void deleteFiles(std::string_view folder, std::string_view pattern);

  /// Copies the first line into `line`; false when the list is empty.
  bool first(TextLine& line);
  /// Copies the line after the cursor's; false past the last line.
  bool next(TextLine& line);

  void append(const TextLine& line) { lines_.push_back(line); }
  void append(TextLine&& line) { lines_.push_back(std::move(line)); }
  void clear();

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const TextLine& operator[](std::size_t index) const { return lines_[index]; }
  std::vector<TextLine>::const_iterator begin() const { return lines_.begin(); }
  std::vector<TextLine>::const_iterator end() const { return lines_.end(); }

 private:
  std::vector<TextLine> lines_;
  std::size_t cursor_ = 0;
};

}  // namespace common
