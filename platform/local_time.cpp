#include "platform/local_time.h"

#include <ctime>

namespace platform {

LocalTime localTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  // The thread-safe form of localtime: the same call with its arguments
  // the other way round on the two systems.
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                   parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

}  // namespace platform
