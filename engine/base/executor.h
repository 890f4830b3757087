#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/threads.h"

namespace engine {

/// Runs one child program (a sub-driver or a plug-in) in a process group of
/// its own, within a maximum execution time, and forwards a user's break to
/// it. The maximum time is kept between runs; each run rebuilds the command
/// line from the program and the arguments. The child gets /dev/null as its
/// standard input, output and error, so it never holds the caller's open.
///
/// A worker thread starts and watches the child. When the time runs out it
/// sends the child's group a break (SIGINT) and, only when that cannot be
/// sent, terminates the child; then it waits a grace time for the child to
/// end, so that what the child writes while it stops is there for the
/// caller, and lets go of a child that outlives it. Not copyable; the worker keeps what it needs
/// alive itself, so an executor may go away while a child still runs.
class Executor {
 public:
  Executor();
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  /// A negative time counts as 0: the child gets the break at once.
  void setMaximumExecutionTime(std::int32_t milliseconds) {
    maximumMilliseconds_ = milliseconds < 0 ? 0 : milliseconds;
  }
  /// The maximum time of a configuration record, in seconds: negative
  /// counts as 0, a time beyond the millisecond range as the longest.
  void setMaximumSeconds(std::int32_t seconds);
  std::int32_t maximumExecutionTime() const { return maximumMilliseconds_; }
  /// How long a child that overran its time may take to end after its
  /// break before wait gives up on it (default kOverrunGraceMilliseconds).
  void setOverrunGrace(std::int32_t milliseconds) { graceMilliseconds_ = milliseconds; }
  static constexpr std::int32_t kOverrunGraceMilliseconds = 10000;
  void clearArguments() { arguments_.clear(); }
  /// Appends `text`, after a blank when there are arguments already.
  void appendArgument(const std::string& text);
  /// The program part of the command line (it may carry fixed arguments).
  void setProgram(const std::string& program) { program_ = program; }
  /// "program arguments", as last built by execute.
  const std::string& commandLine() const { return commandLine_; }

  /// Starts the child and returns once it exists. False when it cannot be
  /// started (status US1 naming the program, debug line "error creating
  /// child process") or the worker thread cannot be started.
  bool execute();
  /// Waits for the worker, testing the break flag once a second. On a
  /// break it forwards the break to the child and returns at once. The
  /// result is the child's exit code, or the previous one when the child
  /// overran its time or a break was forwarded.
  int wait();
  /// The signal that ended the child of the last run, when wait saw it end
  /// that way; 0 when it exited itself, overran its time, was given a break
  /// or did not start.
  int endSignal() const { return endSignal_; }
  /// True when the child of the last run overran its maximum time (and was
  /// given a break or terminated), as seen by wait: it did not finish its work.
  bool overran() const { return overran_; }
  /// Sends a break (SIGINT) to the child's process group; true when sent.
  bool sendBreak();

 private:
  struct Run;  // what the worker shares with the executor

  std::string program_;
  std::string arguments_;
  std::string commandLine_;
  std::int32_t maximumMilliseconds_ = 0;
  int exitCode_ = 0;
  int endSignal_ = 0;
  bool overran_ = false;
  std::int32_t graceMilliseconds_ = kOverrunGraceMilliseconds;
  std::shared_ptr<Run> run_;
  // A fresh worker per run: a worker left running after a forwarded break
  // goes on with what it shares and is not waited for.
  std::unique_ptr<platform::KVThread> worker_;
};

}  // namespace engine
