#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/threads.h"

namespace progress {

/// Starts the engine and waits for it on a thread of its own, so that the
/// window stays responsive while the engine runs.
class EngineWorker {
 public:
  EngineWorker() = default;
  ~EngineWorker();
  EngineWorker(const EngineWorker&) = delete;
  EngineWorker& operator=(const EngineWorker&) = delete;

  /// Starts `engine` with `arguments` in `workingFolder`, in a process
  /// group of its own and without our standard files, and returns once it
  /// runs (true) or could not be started (false: the file is missing or
  /// the process cannot be made). `ended` is called on the worker's thread
  /// when the engine has ended; exitCode() is set by then.
  bool start(const std::string& engine, const std::vector<std::string>& arguments,
             const std::string& workingFolder, std::function<void()> ended);
  /// Sends the engine's process group the break signal (SIGINT).
  void sendBreak();
  int exitCode() const { return exitCode_.load(); }

 private:
  void run(const std::vector<std::string>& command, const std::string& workingFolder,
           const std::function<void()>& ended);

  platform::ChildProcess engine_;
  platform::KVThread thread_;
  platform::KVThreadEvent decided_;
  std::atomic<bool> started_{false};
  std::atomic<bool> ended_{false};
  std::atomic<int> exitCode_{0};
  bool running_ = false;
};

}  // namespace progress
