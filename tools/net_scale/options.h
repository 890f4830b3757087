#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace net_scale {

/// How one simulated scale departs from the protocol, to try a driver
/// against a bad peer. Request numbers count the requests of one
/// connection; the first is 1, and 0 means never.
struct Behaviour {
  bool refuse = false;         ///< the scale does not listen: connections are refused
  bool silent = false;         ///< requests are read and never answered
  int dropAt = 0;              ///< the connection is closed when this request arrives
  int floodAt = 0;             ///< this request is answered with filler bytes
  std::size_t floodBytes = 0;  ///< how many (0: without end, the connection then closes)
  int cutAt = 0;    ///< half of this request's answer is sent, then the connection closes
  int pauseAt = 0;  ///< half of this request's answer is sent, the rest after a silence
  int pauseMilliseconds = 0;
  /// The scale's lateAt-th request, counted over all its connections, is
  /// answered whole but lateMilliseconds late (a busy scale).
  int lateAt = 0;
  int lateMilliseconds = 0;
  /// Request n is answered with these bytes instead (empty: no answer at
  /// all) and not carried out.
  std::map<int, std::string> replies;
};

/// The command line.
struct Options {
  std::map<int, Behaviour> scales;      ///< by scale number (1 to 254)
  std::string network = "127.0.0";      ///< scale D listens on <network>.D
  std::string recordsFolder;            ///< empty: every scale starts without records
  std::string traceFile;                ///< empty: no trace
  std::string readyFile;                ///< empty: none written
  std::optional<std::size_t> capacity;  ///< the most records a file takes; none: no limit
};

/// Reads the command line (after the program name); false, with `error`
/// set, for anything it does not know, a value out of range, a scale given
/// twice, a --behave or --reply for a scale no --scale gives, or no scale.
bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

}  // namespace net_scale
