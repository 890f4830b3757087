#include "progress/engine_worker.h"

#include "platform/file_system.h"
#include "platform/process.h"

namespace progress {

EngineWorker::~EngineWorker() {
  if (running_) thread_.wait();
}

bool EngineWorker::start(const std::string& engine, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, std::function<void()> ended) {
  // On Windows the engine's path names no ".exe": the file tells.
  std::string program = platform::programFile(engine);
  if (running_ || !platform::fileExists(program)) return false;
  std::vector<std::string> command = {program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  running_ = thread_.start([this, command = std::move(command), workingFolder,
                            ended = std::move(ended)] { run(command, workingFolder, ended); }) == 0;
  if (!running_) return false;
  decided_.wait();
  return started_.load();
}

void EngineWorker::run(const std::vector<std::string>& command, const std::string& workingFolder,
                       const std::function<void()>& ended) {
  if (!engine_.start(command, workingFolder, platform::StandardFiles::Null)) {
    decided_.signal();
    return;
  }
  started_.store(true);
  decided_.signal();
  engine_.waitFor(-1);
  exitCode_.store(engine_.exitCode());
  ended_.store(true);
  ended();
}

void EngineWorker::sendBreak() {
  // Once the engine has been waited for, its number may be given to
  // another process.
  if (started_.load() && !ended_.load()) engine_.sendBreakToGroup();
}

}  // namespace progress
