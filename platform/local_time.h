#pragma once

namespace platform {

/// The wall-clock time of the machine's time zone.
struct LocalTime {
  int year;   ///< full year, e.g. 2003
  int month;  ///< 1 to 12
  int day;    ///< 1 to 31
  int hour;   ///< 0 to 23
  int minute;
  int second;
  int weekDay;  ///< 0 for Sunday to 6
};

LocalTime localTimeNow();

}  // namespace platform
