#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

/// The id of this process.
int currentProcessId();

/// Restarts this program (same process, same `argv`) with the allocator set
/// to back the heap with large pages, unless the allocator's settings are
/// already given in the environment. A run that holds a million records
/// spends a third of its time faulting in small pages otherwise. After the
/// restart the setting is taken out of the environment again, so programs
/// started from here get the environment this program was given, and the
/// process has its own name again (ps, pgrep and killall find it). When
/// the restart fails the program goes on as it is. Call first thing in
/// main().
void useLargeHeapPages(char** argv);

/// Hands the heap's free pages back to the system. After a stage frees many
/// small blocks that lie between blocks still in use, they would otherwise
/// stay counted against the process until reused.
void releaseFreeMemory();

/// Splits a command line given as one string into its arguments as the old
/// platform did: blanks and tabs separate, double quotes group (and are
/// removed). Each backslash becomes a slash, since on this platform a
/// backslash in a command line can only be a path separator.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

/// The file a configured program path names: a path ending in ".exe" runs
/// that file when it exists, otherwise the same path without ".exe", so a
/// store configured on the old platform runs unchanged.
std::string programFile(const std::string& path);

/// Where a child's standard input, output and error lead.
enum class StandardFiles {
  Inherited,  ///< this process's own
  Null,       ///< /dev/null: the child holds none of our files open
};

/// A child process started in a process group of its own (its group id is
/// its pid), so that a break meant for it does not reach its parent. A
/// child still running when its object is destroyed or replaced goes on,
/// and is collected in the background when it ends. Not thread-safe: while
/// one thread waits for the child, another may only send it a break or
/// read its pid; moving, starting and destroying need the object to itself.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts `arguments[0]` (a path; backslashes become slashes) with the
  /// given arguments, in `workingFolder` when it is not empty. False when
  /// the program cannot be started (or not in its own group and folder).
  /// A child the object held before is let go as on destruction.
  bool start(const std::vector<std::string>& arguments, const std::string& workingFolder = "",
             StandardFiles standardFiles = StandardFiles::Inherited);

  /// Waits at most `milliseconds` (-1: no limit) for the child to end.
  /// True when it ended; exitCode() then holds its exit status (low eight
  /// bits, or 128 + the signal number when a signal ended it).
  bool waitFor(long milliseconds);
  bool running() const { return pid_ > 0 && !ended_; }
  int exitCode() const { return exitCode_; }
  /// Once it ended: the signal that ended it, or 0 when it exited itself.
  int endSignal() const { return endSignal_; }
  int pid() const { return pid_; }

  /// Sends SIGINT to the child's process group (the old ctrl-break event).
  bool sendBreakToGroup();
  /// Ends the child at once (SIGKILL).
  bool terminate();

 private:
  bool reap(bool block);
  /// Lets go of the child: reaped now when it has ended, else when it ends.
  void release();
  static bool spawn(std::vector<char*>& argv, const std::string& workingFolder,
                    StandardFiles standardFiles, pid_t& pid);

  int pid_ = -1;
  int pidFd_ = -1;  // lets a wait sleep until the child ends; -1 where unsupported
  bool ended_ = false;
  int exitCode_ = 0;
  int endSignal_ = 0;
};

}  // namespace platform
