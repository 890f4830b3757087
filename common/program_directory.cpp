#include "common/program_directory.h"

#include "platform/file_system.h"

namespace common {

namespace {

// The folder of `path` with its separator, or empty when it has none.
std::string_view folderPart(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

}  // namespace

std::string programDirectoryOf(std::string_view programPath, std::string_view currentFolder,
                               std::string_view runningProgram) {
  std::string_view folder = folderPart(programPath);
  if (folder.empty()) return std::string(folderPart(runningProgram));
  if (platform::isAbsolutePath(folder)) return std::string(folder);
  return std::string(currentFolder) + "/" + std::string(folder);
}

}  // namespace common
