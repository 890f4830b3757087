#include "engine/base/executor.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/base/run_log.h"
#include "platform/break_signal.h"
#include "platform/process.h"

namespace engine {

struct Executor::Run {
  std::string commandLine;
  std::string program;
  std::int32_t maximumMilliseconds = 0;
  std::int32_t graceMilliseconds = 0;
  // The worker lets go of an overrunning child while the main thread may be
  // forwarding a break to it; the lock keeps the two apart.
  std::mutex childLock;
  platform::ChildProcess child;
  platform::KVThreadEvent startedEvent;
  std::atomic<bool> started{true};
  std::atomic<bool> breakSent{false};
  std::atomic<int> childPid{0};
  std::atomic<bool> exitCodeRead{false};
  std::atomic<bool> overran{false};
  int exitCode = 0;  // written before the worker ends
  int endSignal = 0;
};

namespace {

void executorDebug(const char* text) { debugLine(Component::Executor, text); }

}  // namespace

Executor::Executor() = default;

Executor::~Executor() = default;

void Executor::setMaximumSeconds(std::int32_t seconds) {
  setMaximumExecutionTime(static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{seconds} * 1000, 0, INT32_MAX)));
}

void Executor::appendArgument(const std::string& text) {
  if (!arguments_.empty()) arguments_.push_back(' ');
  arguments_ += text;
}

bool Executor::execute() {
  commandLine_ = program_ + " " + arguments_;
  endSignal_ = 0;
  overran_ = false;
  auto run = std::make_shared<Run>();
  run->commandLine = commandLine_;
  run->program = program_;
  run->maximumMilliseconds = maximumMilliseconds_;
  run->graceMilliseconds = graceMilliseconds_;
  run_ = run;

  worker_ = std::make_unique<platform::KVThread>();
  int started = worker_->start([run] {
    std::vector<std::string> arguments = platform::splitCommandLine(run->commandLine);
    if (!arguments.empty()) arguments[0] = platform::programFile(arguments[0]);
    if (arguments.empty() || !run->child.start(arguments, "", platform::StandardFiles::Null)) {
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
        run->endSignal = run->child.endSignal();
        run->exitCodeRead = true;
      }
    } else {
      run->overran = true;
      if (run->child.sendBreakToGroup()) {
        executorDebug("child process exceeded maximum execution time (automatic ctrl-break)");
      } else if (run->child.terminate()) {
        executorDebug("child process exceeded maximum execution time, process terminated");
      } else {
        executorDebug("child process exceeded maximum execution time but could not be killed.");
      }
      // What the child writes while it stops (a sub-driver's log of the
      // lines it did not do) counts: it gets a while to end before the
      // caller reads its files.
      run->child.waitFor(run->graceMilliseconds);
      // Let go: the child is collected when it ends, while the engine goes on.
      std::lock_guard<std::mutex> lock(run->childLock);
      platform::ChildProcess overrun = std::move(run->child);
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
      overran_ = run_->overran;
      if (run_->exitCodeRead) {
        exitCode_ = run_->exitCode;
        endSignal_ = run_->endSignal;
      }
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
  std::lock_guard<std::mutex> lock(run_->childLock);
  return run_->child.sendBreakToGroup();
}

}  // namespace engine
