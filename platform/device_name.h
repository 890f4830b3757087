#pragma once

#include <string_view>

namespace platform {

/// True when `name` names a device by a name the system reserves for it
/// ("NUL", "COM1", "\\.\COM12" on Windows), which the file system's status
/// does not show as a device. Devices that are files (/dev/null) are told
/// apart by their status instead.
bool namesReservedDevice(std::string_view name);

}  // namespace platform
