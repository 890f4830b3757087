#pragma once

#include <cstdint>

namespace platform {

/// The file descriptor a handle holds here: handles are wide enough for
/// every system's kind, a descriptor is an int.
inline int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace platform
