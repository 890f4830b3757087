#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {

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
    if (::fnmatch(wildcard.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
    struct stat info;
    std::string full = folder;
    full.push_back('/');
    full.append(entry->d_name);
    if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> folderEntries(std::string_view folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(toOsPath(folder).c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> filesUnder(std::string_view folder) {
  std::vector<std::string> files;
  std::error_code error;
  std::filesystem::path root(toOsPath(folder));
  std::filesystem::recursive_directory_iterator walk(root, error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    if (walk->is_regular_file(error)) {
      files.push_back(walk->path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool makeLink(std::string_view target, std::string_view link) {
  std::string name = toOsPath(link);
  ::unlink(name.c_str());
  return ::symlink(toOsPath(target).c_str(), name.c_str()) == 0;
}

bool isRunnable(std::string_view path) {
  std::string file = toOsPath(path);
  struct stat info;
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

std::string currentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

std::string runningProgramFile() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : file.string();
}

std::string folderOf(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return ".";
  return std::string(path.substr(0, cut));
}

bool sameFile(std::string_view a, std::string_view b) {
  std::filesystem::path first = toOsPath(a);
  std::filesystem::path second = toOsPath(b);
  std::error_code error;
  std::filesystem::file_status firstStatus = std::filesystem::status(first, error);
  std::filesystem::file_status secondStatus = std::filesystem::status(second, error);
  // Devices such as /dev/null may serve several purposes at once.
  for (const auto& status : {firstStatus, secondStatus}) {
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      return false;
    }
  }
  if (std::filesystem::exists(firstStatus) && std::filesystem::exists(secondStatus)) {
    return std::filesystem::equivalent(first, second, error) && !error;
  }
  auto place = [](const std::filesystem::path& path) {
    std::error_code absoluteError;
    std::error_code canonicalError;
    std::filesystem::path absolute = std::filesystem::absolute(path, absoluteError);
    if (absoluteError) return path.lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, canonicalError);
    return (canonicalError ? absolute : resolved).lexically_normal();
  };
  return place(first) == place(second);
}

}  // namespace platform
