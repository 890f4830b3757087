#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "common/text_file.h"
#include "platform/threads.h"

namespace engine {

/// Writes one "." per second of run time to the progress file, which the
/// progress indicator counts. The file holds no newline.
class ProgressWriter {
 public:
  ProgressWriter() = default;
  ~ProgressWriter() { stop(); }
  ProgressWriter(const ProgressWriter&) = delete;
  ProgressWriter& operator=(const ProgressWriter&) = delete;

  /// Creates (or empties) the file and starts the writer thread. False, and
  /// not started, when the file cannot be created or the thread not started.
  bool start(const std::string& fileName);
  /// Stops the thread at once and closes the file, which stays on disk.
  void stop();
  bool started() const { return started_; }

 private:
  void writeDots();

  bool started_ = false;
  std::string fileName_;
  common::TextFile file_;  // owned by the thread while it runs
  std::mutex mutex_;
  std::condition_variable stopRequested_;
  bool stop_ = false;
  platform::KVThread thread_;
};

}  // namespace engine
