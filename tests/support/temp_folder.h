#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/unpredictable_name.h"

namespace testing_support {

/// A fresh folder below the system's temporary folder, removed with all its
/// contents when the object goes away. Tests that change the current folder
/// get it back on destruction.
class TempFolder {
 public:
  TempFolder() {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::filesystem::path folder;
    std::error_code error;
    do {
      // Six letters, as the serial tests' device names must stay short.
      folder = base / ("kelvra-test-" + platform::unpredictableSuffix().substr(1, 6));
    } while (!std::filesystem::create_directory(folder, error) && !error);
    path_ = folder.string();
  }
  ~TempFolder() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  /// Makes this folder the current one until destruction.
  void enter() {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }

  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  /// Copies everything under `source` into this folder, file by file
  /// (std::filesystem::copy takes two folders for the same one where the
  /// system gives files no numbers).
  void copyIn(const std::string& source) const {
    std::filesystem::path root(source);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      std::filesystem::path target =
          std::filesystem::path(path_) / entry.path().lexically_relative(root);
      if (entry.is_directory()) {
        std::filesystem::create_directories(target);
      } else {
        std::filesystem::copy_file(entry.path(), target);
      }
    }
  }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace testing_support
