#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/device_name.h"

namespace platform {

namespace {

constexpr DWORD kNotRegular =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

// The attributes of `name` itself (a link is not followed), or nothing;
// nothing for a reserved device name too, which has no file behind it.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> attributesOf(std::string_view name) {
  if (namesReservedDevice(name)) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(toOsPath(name).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return data;
}

// "*" and "?" as a directory search reads them, letters in either case as
// the file system does, and a leading dot matched only by a dot, so that
// "*" finds no hidden ".name" file (the same rule as on every system).
bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.')) {
    return false;
  }
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t resumeAt = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool endsWithAnyCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  return std::equal(text.begin(), text.end(), end.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices in every folder and
// with any extension; "\\.\" leads into the device namespace.
bool namesReservedDevice(std::string_view name) {
  if (name.starts_with("\\\\.\\")) return true;
  std::size_t slash = name.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  base = base.substr(0, base.find('.'));
  std::string upper;
  for (char c : base)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// Windows takes the system's names as they are, backslashes and all.
std::string toOsPath(std::string_view name) { return std::string(name); }

bool fileExists(std::string_view name) {
  return GetFileAttributesA(toOsPath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::uint64_t> fileSize(std::string_view name) {
  auto data = attributesOf(name);
  if (!data || (data->dwFileAttributes & kNotRegular) != 0) return std::nullopt;
  return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

bool removeFile(std::string_view name) { return DeleteFileA(toOsPath(name).c_str()) != 0; }

bool isRegularFile(std::string_view name) {
  auto data = attributesOf(name);
  return data && (data->dwFileAttributes & kNotRegular) == 0;
}

bool removeRegularFile(std::string_view name) { return isRegularFile(name) && removeFile(name); }

bool renameFile(std::string_view from, std::string_view to) {
  return MoveFileExA(toOsPath(from).c_str(), toOsPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A folder's entries cannot be flushed on their own here: the rename that
// needs it asks for write-through itself. What is left to check is that
// the folder is there.
bool syncFolder(std::string_view folder) {
  DWORD attributes = GetFileAttributesA(toOsPath(folder.empty() ? "." : folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool makeFolder(std::string_view name) {
  return CreateDirectoryA(toOsPath(name).c_str(), nullptr) != 0;
}

std::vector<std::string> findFiles(std::string_view pattern) {
  std::string path = toOsPath(pattern);
  std::size_t slash = path.find_last_of("/\\");
  std::string folder(".");
  std::string wildcard(path);
  if (slash != std::string::npos) {
    folder.assign(path, 0, slash == 0 ? 1 : slash);
    wildcard.erase(0, slash + 1);
  }
  std::vector<std::string> names;
  for (const std::string& name : folderEntries(folder)) {
    if (matchesWildcard(wildcard, name) && isRegularFile(folder + "\\" + name)) {
      names.push_back(name);
    }
  }
  return names;
}

bool makeLink(std::string_view target, std::string_view link) {
  std::string name = toOsPath(link);
  DeleteFileA(name.c_str());
  return CreateSymbolicLinkA(name.c_str(), toOsPath(target).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

// Windows runs a file by its name's ending, not by a permission bit.
bool isAbsolutePath(std::string_view path) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  // "\\..." is rooted on the current drive: it does not depend on the folder.
  if (!path.empty() && separator(path[0])) return true;
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         separator(path[2]);
}

bool isRunnable(std::string_view path) {
  if (!isRegularFile(path)) return false;
  for (std::string_view end : {".exe", ".com", ".bat", ".cmd"}) {
    if (endsWithAnyCase(path, end)) return true;
  }
  return false;
}

std::string runningProgramFile() {
  std::string file(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return std::string();
    if (length < file.size()) {
      file.resize(length);
      return file;
    }
    file.resize(file.size() * 2);
  }
}

}  // namespace platform
