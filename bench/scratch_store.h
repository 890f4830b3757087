/*
 * Gives a benchmark a temporary folder to work in: the constructor creates and enters it, write()
 * fills it by relative names, and the destructor goes back and deletes it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bench_support {

// A scratch store folder, made the current folder for the benchmark's life.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvra-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchStore() {
    // Left before it is deleted, so the process does not stay in a folder that is gone.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  void write(const std::string& name, const std::string& bytes) {
    // A plain name such as "input.txt" has an empty parent path, so "." stands in for it.
    std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                            ? "."
                                            : std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace bench_support
