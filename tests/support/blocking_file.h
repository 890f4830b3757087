#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

/// A named pipe in place of a file the engine reads: the engine blocks in
/// the open until release() writes the contents, which lets a test hold a
/// real engine in the middle of its run.
class BlockingFile {
 public:
  explicit BlockingFile(std::string path) : path_(std::move(path)) {
    ok_ = ::mkfifo(path_.c_str(), 0600) == 0;
  }
  ~BlockingFile() { release(""); }

  bool ok() const { return ok_; }

  /// Lets the reader go on: it reads `contents`, then the end of the file.
  /// Waits up to ten seconds for the reader to open the file; gives up
  /// without blocking when nobody comes (the reader died).
  void release(const std::string& contents) {
    if (!ok_ || released_) return;
    released_ = true;
    int fd = -1;
    for (int i = 0; i < 1000 && fd < 0; ++i) {
      fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    [[maybe_unused]] ssize_t written = ::write(fd, contents.data(), contents.size());
    ::close(fd);
  }

 private:
  std::string path_;
  bool ok_ = false;
  bool released_ = false;
};

}  // namespace testing_support
