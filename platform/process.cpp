#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/file_system.h"

extern char** environ;

namespace platform {

ChildProcess::~ChildProcess() {
  // A child still running is left to itself; a finished one is reaped.
  if (pid_ > 0 && !ended_) waitFor(0);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), ended_(other.ended_), exitCode_(other.exitCode_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    pid_ = std::exchange(other.pid_, -1);
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
  }
  return *this;
}

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::string& workingFolder) {
  if (arguments.empty()) return false;
  std::vector<std::string> osArguments = arguments;
  osArguments[0] = toOsPath(arguments[0]);
  std::vector<char*> argv;
  for (std::string& argument : osArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_setpgroup(&attributes, 0);
  // The child starts with the default SIGINT handling even when ours is installed.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  if (!workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, toOsPath(workingFolder).c_str());
  }
  pid_t pid = -1;
  int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  pid_ = pid;
  ended_ = false;
  exitCode_ = 0;
  return true;
}

bool ChildProcess::waitFor(long milliseconds) {
  if (pid_ <= 0) return false;
  if (ended_) return true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    if (done < 0 && errno != EINTR) return false;
    if (milliseconds >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool ChildProcess::sendBreakToGroup() { return pid_ > 0 && ::kill(-pid_, SIGINT) == 0; }

bool ChildProcess::terminate() { return pid_ > 0 && ::kill(pid_, SIGKILL) == 0; }

}  // namespace platform
