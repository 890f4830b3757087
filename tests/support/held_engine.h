#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/blocking_file.h"
#include "tests/support/minimal_store.h"
#include "tests/support/program_runner.h"

namespace testing_support {

/// A real engine held in the middle of its run: its "vexo.ini" is a named
/// pipe, so the engine waits there, guard and progress writer running,
/// until release() lets it read the settings and finish.
class HeldEngine {
 public:
  explicit HeldEngine(bool guarded, std::vector<std::string> arguments = {}) : store_(guarded) {
    std::filesystem::remove(store_.file("vexo.ini"));
    settings_ = std::make_unique<BlockingFile>(store_.file("vexo.ini"));
    started_ = settings_->ok() && startProgram(engine_, "kelvra", store_.path(), arguments);
  }

  bool started() const { return started_; }
  /// Waits up to ten seconds until the engine's progress file exists.
  bool waitUntilInItsRun() const {
    for (int i = 0; i < 1000; ++i) {
      if (store_.exists("progress.txt")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  /// Lets the engine read `settings` and end; its exit code, or -1.
  int release(const std::string& settings = "") {
    settings_->release(settings);
    return engine_.waitFor(60000) ? engine_.exitCode() : -1;
  }

  const MinimalStore& store() const { return store_; }
  platform::ChildProcess& process() { return engine_; }

 private:
  MinimalStore store_;
  std::unique_ptr<BlockingFile> settings_;
  platform::ChildProcess engine_;
  bool started_ = false;
};

}  // namespace testing_support
