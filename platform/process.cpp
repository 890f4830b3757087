#include "platform/process.h"

#include <utility>

// What a child process object does the same way on every system; starting,
// waiting for and letting go of the child are in posix/ and windows/.

namespace platform {

ChildProcess::~ChildProcess() { release(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      handle_(std::exchange(other.handle_, kNoHandle)),
      ended_(other.ended_),
      exitCode_(other.exitCode_),
      endSignal_(other.endSignal_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    release();
    pid_ = std::exchange(other.pid_, -1);
    handle_ = std::exchange(other.handle_, kNoHandle);
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
    endSignal_ = other.endSignal_;
  }
  return *this;
}

}  // namespace platform
