/*
 * Keeps a settings file as a plain list of lines and interprets them afresh at each lookup, which
 * is how comments and order survive a rewrite. load and parse fill lines_ without line ends;
 * value, text and setValue all locate their line through find, which relies on sectionName and
 * entry to classify it. A change stays in memory until save writes the whole list back.
 */
#include "common/profile_file.h"

#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/os_file.h"

namespace common {

namespace {

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded ('A' is 65, 'a' is 97); other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool ProfileFile::load(const std::string& path) {
  lines_.clear();
  if (!platform::fileExists(path)) return true;
  platform::OsFile file;
  if (!file.open(path, platform::OpenMode::ReadBinary)) return false;
  std::string bytes;
  while (file.readSome(bytes, 1 << 16) > 0) {
  }
  // The loop above ends at the end of the file and on an error alike, so the two are told apart
  // here. After an error the profile stays empty, as lines_ was cleared at the start.
  if (file.readFailed()) return false;
  parse(bytes);
  return true;
}

void ProfileFile::parse(std::string_view bytes) {
  lines_.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without LF is still taken, while a final LF adds no empty line: "a\r\nb" and
    // "a\r\nb\r\n" both give "a" and "b".
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

// The result is a view into `line`. Text after the "]" is ignored, and "[]" is a section with an
// empty name, not a missing one.
std::optional<std::string_view> ProfileFile::sectionName(std::string_view line) {
  line = trimmed(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimmed(line.substr(1, close - 1));
}

std::optional<ProfileFile::Entry> ProfileFile::entry(std::string_view line) {
  line = trimmed(line);
  std::size_t equals = line.find('=');
  if (line.empty() || line.front() == ';' || equals == std::string_view::npos) return std::nullopt;
  std::string_view value = trimmed(line.substr(equals + 1));
  // Trimming comes before the quotes are removed, so blanks inside them survive. The size check
  // keeps a lone quote character from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return Entry{trimmed(line.substr(0, equals)), value};
}

std::size_t ProfileFile::find(std::string_view section, std::string_view key,
                              std::size_t* sectionEnd) const {
  if (sectionEnd != nullptr) *sectionEnd = std::string::npos;
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (std::optional<std::string_view> name = sectionName(lines_[i])) {
      // The first section of the name is the one looked in.
      if (inSection) return std::string::npos;
      inSection = sameName(*name, section);
      // The insertion point starts right after the header and moves only past entries. With the
      // header at index 1, entries at 2 to 4 and a blank line at 5, it ends as 5, so a new key
      // goes before the blank line.
      if (inSection && sectionEnd != nullptr) *sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    std::optional<Entry> found = entry(lines_[i]);
    if (!found) continue;
    if (sectionEnd != nullptr) *sectionEnd = i + 1;
    if (sameName(found->key, key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> ProfileFile::value(std::string_view section,
                                              std::string_view key) const {
  std::size_t line = find(section, key);
  if (line == std::string::npos) return std::nullopt;
  // find returns only lines that entry accepted, so the optional holds a value here.
  return std::string(entry(lines_[line])->value);
}

std::string ProfileFile::text(std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t longest) const {
  std::optional<std::string> found = value(section, key);
  std::string result = found ? std::move(*found) : std::string(fallback);
  if (result.size() > longest) result.resize(longest);
  return result;
}

// Key and value are written as passed: the spelling of the new key replaces the old one, and a
// value that needs its outer blanks must bring its own quotes.
void ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  std::size_t sectionEnd = std::string::npos;
  std::size_t at = find(section, key, &sectionEnd);
  if (at != std::string::npos) {
    lines_[at] = std::move(line);
  } else if (sectionEnd != std::string::npos) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd), std::move(line));
  } else {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
  }
}

bool ProfileFile::save(const std::string& path, unsigned newFileMode) const {
  ProfileFile current;
  // The comparison ignores line ends, so a file that differs only by ending its lines in LF is not
  // rewritten. If the present file cannot be read, the write is still tried.
  if (platform::fileExists(path) && current.load(path) && current.lines_ == lines_) return true;
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  platform::FileReplacement file;
  // The chain stops at the first failure, so commit is reached only after all bytes were written.
  return file.begin(path, platform::OpenMode::WriteBinary, newFileMode) && file.write(bytes) &&
         file.commit();
}

std::string ProfileFile::readText(const std::string& path, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t longest) {
  ProfileFile profile;
  // The result can be ignored: a failed load leaves no lines, and text then gives the fallback.
  profile.load(path);
  return profile.text(section, key, fallback, longest);
}

}  // namespace common
