#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "platform/serial_port.h"

namespace platform {

/// The time-outs of one serial read, the same on every system: the read
/// ends `constantMs` + `perByteMs` x the bytes asked for after it began,
/// or `intervalMs` after the last byte once one has come.
class SerialReadClock {
 public:
  SerialReadClock(const SerialTimeouts& timeouts, std::size_t most)
      : start_(Clock::now()),
        total_(timeouts.constantMs + timeouts.perByteMs * static_cast<int>(most)),
        interval_(timeouts.intervalMs),
        lastByte_(start_) {}

  /// Milliseconds until the read must end; 0 or less when it ends now.
  long leftMs() const {
    auto now = Clock::now();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start_ + total_ - now);
    if (byteCame_ && interval_.count() > 0) {
      left = std::min(
          left, std::chrono::duration_cast<std::chrono::milliseconds>(lastByte_ + interval_ - now));
    }
    return static_cast<long>(left.count());
  }
  /// Bytes came just now: the interval counts from here.
  void bytesCame() {
    byteCame_ = true;
    lastByte_ = Clock::now();
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_;
  std::chrono::milliseconds total_;
  std::chrono::milliseconds interval_;
  Clock::time_point lastByte_;
  bool byteCame_ = false;
};

}  // namespace platform
