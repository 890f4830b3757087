/*
 * Folder listings, link removal and path comparison built on std::filesystem. Names go through
 * toOsPath before they reach the file system, and the error_code overloads turn failures into an
 * empty, partial or false result instead of an exception. Listings are sorted, because directory
 * iteration has no set order.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <filesystem>

#include "platform/device_name.h"

// What the file system offers the same way on every system we run on.

namespace platform {

std::vector<std::string> folderEntries(std::string_view folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator walk(toOsPath(folder), error);
  // An error ends the walk, and the names collected up to then are still returned.
  for (; !error && walk != std::filesystem::directory_iterator(); walk.increment(error)) {
    names.push_back(walk->path().filename().string());
  }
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
      // The walked paths all begin with root, so the relative part can be taken from the text
      // alone, without asking the file system.
      files.push_back(walk->path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool removeLinkTo(std::string_view link, std::string_view target) {
  std::error_code error;
  std::filesystem::path name(toOsPath(link));
  // symlink_status looks at the link itself; status would follow it and report the target.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, error)) || error) {
    return false;
  }
  std::filesystem::path leadsTo = std::filesystem::read_symlink(name, error);
  // Compares the stored text, not the file reached: a link to the same file by another spelling is
  // kept.
  if (error || leadsTo != std::filesystem::path(toOsPath(target))) return false;
  return std::filesystem::remove(name, error) && !error;
}

std::string currentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

std::string folderOf(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return ".";
  return std::string(path.substr(0, cut));
}

// Two existing files are compared by identity; otherwise the places the names lead to are
// compared.
bool sameFile(std::string_view a, std::string_view b) {
  std::filesystem::path first = toOsPath(a);
  std::filesystem::path second = toOsPath(b);
  std::error_code error;
  std::filesystem::file_status firstStatus = std::filesystem::status(first, error);
  std::filesystem::file_status secondStatus = std::filesystem::status(second, error);
  // Devices such as /dev/null may serve several purposes at once.
  if (namesReservedDevice(a) || namesReservedDevice(b)) return false;
  // A name that does not exist yet passes this check, since it may still become a regular file.
  for (const auto& status : {firstStatus, secondStatus}) {
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      return false;
    }
  }
  if (std::filesystem::exists(firstStatus) && std::filesystem::exists(secondStatus)) {
    return std::filesystem::equivalent(first, second, error) && !error;
  }
  // Made absolute first, because weakly_canonical can leave a relative name relative when its
  // first part does not exist: "new.txt" would then differ from its own full path.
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
