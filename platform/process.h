#pragma once

#include <cstdint>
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
/// main(). On Windows it does nothing: large pages there need a right
/// that an administrator grants to the user, and the C runtime's heap
/// cannot be told to use them.
void useLargeHeapPages(char** argv);

/// Hands the heap's free pages back to the system. After a stage frees many
/// small blocks that lie between blocks still in use, they would otherwise
/// stay counted against the process until reused.
void releaseFreeMemory();

/// Splits a command line given as one string into its arguments as the old
/// platform did: blanks and tabs separate, double quotes group (and are
/// removed). On Linux each backslash becomes a slash, since there a
/// backslash in a command line can only be a path separator; on Windows
/// backslashes stay as they are.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

/// The file a configured program path names, so that a store configured on
/// the old platform runs unchanged. On Linux a path ending in ".exe" runs
/// that file when it exists, otherwise the same path without ".exe". On
/// Windows a path runs as it is given, except that a path whose file name
/// has no extension and that names nothing gets ".exe" added when that file
/// exists.
std::string programFile(const std::string& path);

/// Where a child's standard input, output and error lead.
enum class StandardFiles {
  Inherited,  ///< this process's own
  Null,       ///< /dev/null (NUL on Windows): the child holds none of our files open
};

/// A child process started in a process group of its own (its group id is
/// its pid), so that a break meant for it does not reach its parent. A
/// child still running when its object is destroyed or replaced goes on
/// (on Linux it is collected in the background when it ends). On Windows
/// the child shares this process's console; a process without one (a
/// window program) gives its children consoles without a window. Not
/// thread-safe: while one thread waits for the child, another may only send
/// it a break or read its pid; moving, starting and destroying need the
/// object to itself.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts `arguments[0]` (a path; on Linux backslashes become slashes)
  /// with the given arguments, in `workingFolder` when it is not empty; a
  /// relative program path is taken from that folder. False when the
  /// program cannot be started (or not in its own group and folder). On
  /// Windows the arguments are in the system's ANSI code page, like every
  /// narrow name there; text that code page cannot hold fails the start.
  /// A child the object held before is let go as on destruction.
  bool start(const std::vector<std::string>& arguments, const std::string& workingFolder = "",
             StandardFiles standardFiles = StandardFiles::Inherited);

  /// Waits at most `milliseconds` (-1: no limit) for the child to end.
  /// True when it ended; exitCode() then holds its exit status. On Linux
  /// that is the low eight bits of the code the child gave, or 128 + the
  /// signal number when a signal ended it. On Windows it is the whole code
  /// (-2 stays -2), or the status with which the system ended the child.
  bool waitFor(long milliseconds);
  bool running() const { return pid_ > 0 && !ended_; }
  int exitCode() const { return exitCode_; }
  /// Once it ended: the signal that ended it, or 0 when it exited itself.
  /// Windows has no signals; a child the system ended gives the number of
  /// the Linux signal for the same ending: 2 (SIGINT) for the break, 9
  /// (SIGKILL) for terminate(), 11, 4 or 8 (SIGSEGV, SIGILL, SIGFPE) for a
  /// fault of that kind, and 6 (SIGABRT) for any other failure.
  int endSignal() const { return endSignal_; }
  int pid() const { return pid_; }

  /// Sends the break to the child's process group: SIGINT on Linux, the
  /// ctrl-break event on Windows.
  bool sendBreakToGroup();
  /// Ends the child at once (SIGKILL on Linux, TerminateProcess on Windows).
  bool terminate();

 private:
  /// Takes the child's end status when it has ended (waiting for that when
  /// `block`); false when it runs on.
  bool reap(bool block);
  /// Lets go of the child: on Linux reaped now when it has ended, else when
  /// it ends.
  void release();

  static constexpr std::intptr_t kNoHandle = -1;

  int pid_ = -1;
  // What a wait sleeps on until the child ends: a pidfd on Linux (none
  // where that is unsupported), the process handle on Windows. -1 can be
  // no process handle of a child: it is the calling process's own.
  std::intptr_t handle_ = kNoHandle;
  bool ended_ = false;
  int exitCode_ = 0;
  int endSignal_ = 0;
};

}  // namespace platform
