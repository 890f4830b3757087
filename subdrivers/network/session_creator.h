#pragma once

#include <string>
#include <vector>

namespace network {

/// The run of the network sub-driver from its command line to its exit
/// code: the scale table and the command lists are read, the result files
/// opened with their writer threads, and one session started per scale
/// with work, at most ten at a time. The single-instance guard and the
/// break handler are the caller's.
class SessionCreator {
 public:
  /// How long a request waits for its reply (tests shorten it).
  explicit SessionCreator(long replyWaitMilliseconds = 3000)
      : replyWaitMilliseconds_(replyWaitMilliseconds) {}

  /// 0 when the run was completed (the results are in the log), -2 for a
  /// command-line error, -3 when the log cannot be created, -4 to -7 when
  /// the configuration or input cannot be read or the output or progress
  /// file cannot be created (each with its line in the log).
  int run(const std::vector<std::string>& arguments);

  static constexpr int kMostSessions = 10;

 private:
  long replyWaitMilliseconds_;
};

}  // namespace network
