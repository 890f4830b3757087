#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// A private settings file of a window program ("kelvra_ind.ini",
/// "VexoGui.ini"): "[section]" lines and "key=value" lines, looked up as
/// the old platform's private-profile functions did. Section and key names
/// are compared without regard to case, the first match wins, names and
/// values are trimmed, and a value enclosed in a pair of double or single
/// quotes loses them. Any other line (comments, blank lines) is kept as it
/// stands, so a file rewritten keeps its comments and its order.
class ProfileFile {
 public:
  /// Reads the file; a file that does not exist is an empty profile. False
  /// when it exists but cannot be read.
  bool load(const std::string& path);
  /// Takes the lines of `bytes` (ended by LF or CR LF) as the file's.
  void parse(std::string_view bytes);

  /// The value of `key` in `section`, or nothing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  /// The value cut to `longest` characters, or `fallback` when there is none.
  std::string text(std::string_view section, std::string_view key, std::string_view fallback,
                   std::size_t longest) const;

  /// Sets `key` in `section`: the line of the key is rewritten in place; a
  /// new key goes after the last line of its section; a new section goes
  /// at the end of the file.
  void setValue(std::string_view section, std::string_view key, std::string_view value);

  /// Writes every line with CR LF, into a temporary file beside `path` that
  /// then takes its place (platform::FileReplacement: the file keeps its
  /// mode, is never found half written, and a link at its name is never
  /// written through). A file that already holds these lines is left as it
  /// is; a new one is made with `newFileMode` (less the umask).
  bool save(const std::string& path, unsigned newFileMode = 0666) const;

  /// Reads one value from the file at `path` as text() does (the defaults
  /// when the file cannot be read).
  static std::string readText(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback, std::size_t longest);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  static std::optional<std::string_view> sectionName(std::string_view line);
  static std::optional<Entry> entry(std::string_view line);
  // The line of `key` within `section`; with `sectionEnd` the line after
  // the section's last line when the key is missing (npos: no section).
  std::size_t find(std::string_view section, std::string_view key,
                   std::size_t* sectionEnd = nullptr) const;

  std::vector<std::string> lines_;
};

}  // namespace common
