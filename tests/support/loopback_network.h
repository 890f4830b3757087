#pragma once

#include <unistd.h>

#include <string>

namespace testing_support {

/// The loopback network 127.X.Y of this test process. Its simulated
/// network scales listen on 127.X.Y.D and its stores name those addresses,
/// so tests run side by side without one reaching another's scales, or
/// finding a scale where it expects none. X.Y comes from the process id,
/// which no other running test has; 127.0.0 stays the demo store's own.
inline std::string loopbackNetwork() {
  auto pid = static_cast<unsigned long>(::getpid());
  return "127." + std::to_string(1 + (pid >> 8) % 255) + "." + std::to_string(pid & 0xff);
}

/// The address of scale `scale` on this process's loopback network.
inline std::string loopbackAddress(int scale) {
  return loopbackNetwork() + "." + std::to_string(scale);
}

}  // namespace testing_support
