/*
 * Carries out file queries and changes through POSIX calls, with names passed through toOsPath()
 * so that callers may write backslashes. A failed system call is reported as false, nullopt or an
 * empty result. Queries based on stat() follow symbolic links, while isRegularFile(), and so
 * removeRegularFile(), judges the link itself.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/device_name.h"

namespace platform {

// Every device here is a file under /dev.
bool namesReservedDevice(std::string_view) { return false; }

// Turns ".\skap1\x.txt" into "./skap1/x.txt". A backslash that is really part of a file's name
// therefore cannot be expressed.
std::string toOsPath(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool fileExists(std::string_view name) {
  struct stat info;
  return ::stat(toOsPath(name).c_str(), &info) == 0;
}

std::optional<std::uint64_t> fileSize(std::string_view name) {
  struct stat info;
  if (::stat(toOsPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool removeFile(std::string_view name) { return ::unlink(toOsPath(name).c_str()) == 0; }

bool isRegularFile(std::string_view name) {
  struct stat info;
  return ::lstat(toOsPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool removeRegularFile(std::string_view name) { return isRegularFile(name) && removeFile(name); }

bool renameFile(std::string_view from, std::string_view to) {
  return std::rename(toOsPath(from).c_str(), toOsPath(to).c_str()) == 0;
}

bool syncFolder(std::string_view folder) {
  // An empty name means the current folder.
  std::string path = toOsPath(folder.empty() ? std::string_view(".") : folder);
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool makeFolder(std::string_view name) { return ::mkdir(toOsPath(name).c_str(), 0777) == 0; }

std::vector<std::string> findFiles(std::string_view pattern) {
  std::string path = toOsPath(pattern);
  // "logs/a*.txt" is split into the folder "logs" and the wildcard "a*.txt"; without a slash the
  // whole pattern is matched in ".".
  size_t slash = path.rfind('/');
  std::string folder(".");
  std::string wildcard(path);
  if (slash != std::string::npos) {
    folder.assign(path, 0, slash == 0 ? 1 : slash);  // "/x*" searches the root
    wildcard.erase(0, slash + 1);
  }

  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // With FNM_PERIOD a leading dot must be matched by a dot, so "*" passes over hidden files.
    if (::fnmatch(wildcard.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
    struct stat info;
    std::string full = folder;
    full.push_back('/');
    full.append(entry->d_name);
    // A link to a regular file counts too. The result holds bare names, without the folder.
    if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(entry->d_name);
  }
  ::closedir(dir);
  // readdir() promises no order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool makeLink(std::string_view target, std::string_view link) {
  // symlink() fails on a name already in use, so an old link or file there is removed first.
  std::string name = toOsPath(link);
  ::unlink(name.c_str());
  return ::symlink(toOsPath(target).c_str(), name.c_str()) == 0;
}

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool isRunnable(std::string_view path) {
  std::string file = toOsPath(path);
  struct stat info;
  // Folders usually carry the execute bit as well, hence the test for a regular file.
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

std::string runningProgramFile() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : file.string();
}

}  // namespace platform
