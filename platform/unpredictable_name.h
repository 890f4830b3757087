#pragma once

#include <string>

namespace platform {

/// "." and twelve letters and figures drawn from the system's random
/// source: a suffix for a temporary name no one can plant a file at ahead.
std::string unpredictableSuffix();

}  // namespace platform
