#include "platform/process.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/command_line_split.h"
#include "platform/file_system.h"

extern char** environ;

namespace platform {

int currentProcessId() { return static_cast<int>(::getpid()); }

void useLargeHeapPages(char** argv) {
  constexpr const char* kTunables = "GLIBC_TUNABLES";
  constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
  // Set only for our own restart: the process id, which the restart keeps,
  // and the program's name before it, so that a caller's setting of the
  // allocator can never pass for ours.
  constexpr const char* kRestarted = "KELVRA_LARGE_PAGES_RESTART";
  std::string ours = std::to_string(::getpid()) + ":";
  const char* mark = std::getenv(kRestarted);
  if (mark != nullptr && std::string_view(mark).starts_with(ours)) {
    // After the restart: the allocator has read its setting by now. The
    // process takes back its name, which the restart through
    // /proc/self/exe made "exe", so that ps, pgrep and killall find it.
    std::string name(mark + ours.size());
    unsetenv(kRestarted);
    unsetenv(kTunables);
    ::prctl(PR_SET_NAME, name.c_str());
    return;
  }
  if (std::getenv(kTunables) != nullptr) return;  // the caller's setting stands
  char name[17] = {};
  if (::prctl(PR_GET_NAME, name) != 0) return;
  if (setenv(kRestarted, (ours + name).c_str(), 1) == 0 && setenv(kTunables, kLargePages, 1) == 0) {
    execv("/proc/self/exe", argv);
  }
  unsetenv(kRestarted);
  unsetenv(kTunables);
}

void releaseFreeMemory() { malloc_trim(0); }

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  return splitQuotedCommandLine(commandLine, true);
}

std::string programFile(const std::string& path) {
  std::string file = toOsPath(path);
  if (file.size() > 4) {
    std::string suffix = file.substr(file.size() - 4);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (suffix == ".exe" && !fileExists(file)) file.resize(file.size() - 4);
  }
  return file;
}

namespace {

// Collects `pid` once it ends, on a thread of its own, so that a child
// nobody waits for any more does not stay behind as a zombie.
void reapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread: the child is collected when this process ends.
  }
}

bool spawn(std::vector<char*>& argv, const std::string& workingFolder, StandardFiles standardFiles,
           pid_t& pid) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attributes);
    return false;
  }
  // The child starts in a group of its own, with the default SIGINT
  // handling even when ours is installed. Any step that fails fails the
  // start: a child in our group or in the wrong folder must not run.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  bool prepared =
      posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
      posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF) == 0;
  if (standardFiles == StandardFiles::Null) {
    prepared = prepared &&
               posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
  }
  if (prepared && !workingFolder.empty()) {
    prepared = posix_spawn_file_actions_addchdir_np(&actions, toOsPath(workingFolder).c_str()) == 0;
  }
  bool started =
      prepared && ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return started;
}

}  // namespace

void ChildProcess::release() {
  // A finished child is reaped now, one still running when it ends.
  if (pid_ > 0 && !ended_ && !reap(false)) reapInBackground(pid_);
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  pid_ = -1;
  handle_ = kNoHandle;
}

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::string& workingFolder, StandardFiles standardFiles) {
  if (arguments.empty()) return false;
  std::vector<std::string> osArguments = arguments;
  osArguments[0] = toOsPath(arguments[0]);
  std::vector<char*> argv;
  argv.reserve(osArguments.size() + 1);
  for (std::string& argument : osArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  if (!spawn(argv, workingFolder, standardFiles, pid)) return false;
  release();
  pid_ = pid;
  // -1 where pidfds are unsupported, which is kNoHandle.
  handle_ = static_cast<std::intptr_t>(::syscall(SYS_pidfd_open, pid, 0));
  ended_ = false;
  exitCode_ = 0;
  endSignal_ = 0;
  return true;
}

bool ChildProcess::reap(bool block) {
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return false;
  ended_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return true;
}

bool ChildProcess::waitFor(long milliseconds) {
  if (pid_ <= 0) return false;
  if (ended_) return true;
  if (milliseconds < 0) return reap(true);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (reap(false)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (handle_ != kNoHandle) {
      // Sleeps until the child ends or the time is up.
      pollfd watched{static_cast<int>(handle_), POLLIN, 0};
      ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left.count(), 10)));
    }
  }
}

bool ChildProcess::sendBreakToGroup() { return pid_ > 0 && ::kill(-pid_, SIGINT) == 0; }

bool ChildProcess::terminate() { return pid_ > 0 && ::kill(pid_, SIGKILL) == 0; }

}  // namespace platform
