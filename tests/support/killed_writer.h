#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/process.h"
#include "tests/support/program_runner.h"

namespace testing_support {

/// A test program that writes a store's files in a loop, started in a
/// folder again and again and killed with SIGKILL at random moments: the
/// crash tests check after each kill that every file is whole.
class KilledWriter {
 public:
  KilledWriter(std::string program, std::string folder, unsigned seed)
      : program_(std::move(program)), folder_(std::move(folder)), random_(seed) {}

  /// Starts a first writer and kills it once `wrote` says it has written;
  /// how long that took, start included, bounds the random moments of the
  /// kills to come (sanitizer builds are slower). False when it never wrote.
  bool firstWrite(const std::function<bool()>& wrote) {
    auto started = std::chrono::steady_clock::now();
    platform::ChildProcess writer;
    if (!startProgram(writer, program_, folder_, {})) return false;
    bool written = false;
    for (int i = 0; i < 6000 && !(written = wrote()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(writer.pid(), SIGKILL);
    if (!writer.waitFor(10000)) return false;
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    pause_ = std::uniform_int_distribution<long>(1, 2 * took.count() + 1);
    return written;
  }

  /// Starts a writer, kills it at a random moment and waits for its end;
  /// its exit code (when it ended by itself) goes to `exitCode`.
  bool killOnce(int* exitCode = nullptr) {
    platform::ChildProcess writer;
    if (!startProgram(writer, program_, folder_, {})) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_(random_)));
    if (::kill(writer.pid(), SIGKILL) != 0 && writer.running()) return false;
    if (!writer.waitFor(10000)) return false;
    if (exitCode != nullptr) *exitCode = writer.exitCode();
    return true;
  }

 private:
  std::string program_;
  std::string folder_;
  std::mt19937 random_;
  std::uniform_int_distribution<long> pause_{1, 1};
};

}  // namespace testing_support
