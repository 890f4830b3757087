#include "engine/base/executor.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "engine/base/run_log.h"
#include "platform/break_signal.h"
#include "platform/process.h"

namespace engine {

struct Executor::Run {
  std::string commandLine;
  std::string program;
  std::int32_t maximumMilliseconds = 0;
  platform::ChildProcess child;
  platform::KVThreadEvent startedEvent;
  std::atomic<bool> started{true};
  std::atomic<bool> breakSent{false};
  std::atomic<int> childPid{0};
  std::atomic<bool> exitCodeRead{false};
  int exitCode = 0;  // written before the worker ends
};

namespace {

void executorDebug(const char* text) { debugLine(Component::Executor, text); }

// A child that outlives its worker is still collected when it ends, so it
// does not stay behind as a zombie for the rest of the run.
void reapLater(platform::ChildProcess child) {
  try {
    std::thread([child = std::move(child)]() mutable { child.waitFor(-1); }).detach();
  } catch (const std::system_error&) {
    // No thread: the child is collected when the engine ends.
  }
}

}  // namespace

Executor::Executor() = default;

Executor::~Executor() = default;

void Executor::appendArgument(const std::string& text) {
  if (!arguments_.empty()) arguments_.push_back(' ');
  arguments_ += text;
}

bool Executor::execute() {
  commandLine_ = program_ + " " + arguments_;
  auto run = std::make_shared<Run>();
  run->commandLine = commandLine_;
  run->program = program_;
  run->maximumMilliseconds = maximumMilliseconds_;
  run_ = run;

  worker_ = std::make_unique<platform::KVThread>();
  int started = worker_->start([run] {
    std::vector<std::string> arguments = platform::splitCommandLine(run->commandLine);
    if (!arguments.empty()) arguments[0] = platform::programFile(arguments[0]);
    if (arguments.empty() || !run->child.start(arguments)) {
      runStatus().program = run->program;
      reportStatus(StatusCode::US1);
      executorDebug("error creating child process");
      run->started = false;
      run->startedEvent.signal();
      return;
    }
    run->childPid = run->child.pid();
    run->startedEvent.signal();
    if (run->child.waitFor(run->maximumMilliseconds)) {
      if (!run->breakSent) {
        run->exitCode = run->child.exitCode();
        run->exitCodeRead = true;
      }
    } else {
      if (run->child.sendBreakToGroup()) {
        executorDebug("child process exceeded maximum execution time (automatic ctrl-break)");
      } else if (run->child.terminate()) {
        executorDebug("child process exceeded maximum execution time, process terminated");
      } else {
        executorDebug("child process exceeded maximum execution time but could not be killed.");
      }
      reapLater(std::move(run->child));
    }
  });
  if (started != 0) {
    run_.reset();
    return false;
  }
  run->startedEvent.wait();
  return run->started;
}

int Executor::wait() {
  if (!run_) return exitCode_;
  for (;;) {
    if (worker_->wait(1) == 0) {
      if (run_->exitCodeRead) exitCode_ = run_->exitCode;
      run_.reset();
      return exitCode_;
    }
    if (platform::breakRequested()) {
      sendBreak();
      return exitCode_;
    }
  }
}

bool Executor::sendBreak() {
  if (!run_ || run_->childPid == 0) return false;
  run_->breakSent = true;
  return run_->child.sendBreakToGroup();
}

}  // namespace engine
