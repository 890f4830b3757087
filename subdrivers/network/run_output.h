#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os_file.h"
#include "platform/threads.h"

namespace network {

/// Lines handed from the sessions to the one thread that writes a file.
/// Each append holds the queue's lock, so the lines of one session keep
/// their order and lines of several sessions interleave as they come.
class LineQueue {
 public:
  void push(std::string line);
  /// Takes every line queued so far, in order.
  std::vector<std::string> takeAll();

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

/// Drains a queue into its file on a thread of its own: every 100 ms each
/// queued line is written with CR LF, until the stop line is taken; that
/// pass is finished and the file closed. The stop line is not written.
class QueueFileWriter {
 public:
  static constexpr const char* kStopLine = "__QUIT LinkedListFileWriter__";

  QueueFileWriter() = default;
  ~QueueFileWriter() { stop(); }
  QueueFileWriter(const QueueFileWriter&) = delete;
  QueueFileWriter& operator=(const QueueFileWriter&) = delete;

  /// Creates (empties) the file and starts the thread; false when the file
  /// cannot be created or the thread not started.
  bool start(const std::string& path);
  LineQueue& queue() { return queue_; }
  /// Queues the stop line and waits for the thread (nothing when not started).
  void stop();
  /// After stop: true when a line could not be written (a full disk); the
  /// lines after it were not written either.
  bool failed() const { return failed_; }

 private:
  void drain();

  LineQueue queue_;
  platform::OsFile file_;
  platform::KVThread thread_;
  bool running_ = false;
  bool failed_ = false;  // written by the thread, read after it ended
};

/// The share of the command lines handled, for the progress file.
class ProgressCounter {
 public:
  void setTotal(std::size_t total);
  /// Counts one line (or one attempt) handled; never beyond the total.
  void countOne();
  int percent();

 private:
  std::mutex mutex_;
  std::size_t total_ = 0;
  std::size_t count_ = 0;
};

/// Writes "Progress : %3d %%" into the progress file every 100 ms when the
/// percentage has changed, the first line at 0, until stopped.
class ProgressWriter {
 public:
  ProgressWriter() = default;
  ~ProgressWriter() { stop(); }
  ProgressWriter(const ProgressWriter&) = delete;
  ProgressWriter& operator=(const ProgressWriter&) = delete;

  bool start(const std::string& path, ProgressCounter& counter);
  /// Sets the end flag, writes a last change and waits for the thread.
  void stop();

 private:
  void writeWhenChanged(ProgressCounter& counter);

  platform::OsFile file_;
  platform::KVThread thread_;
  std::mutex mutex_;
  bool running_ = false;
  bool end_ = false;
  int last_ = -1;
};

/// "Progress : %3d %%" for a percentage.
std::string progressLine(int percent);

}  // namespace network
