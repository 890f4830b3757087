/*
 * Provides an event that a wait uses up and a thread whose end can be awaited with a time limit.
 * The running thread shares ownership of its end event with the KVThread, so it can still signal
 * after being detached. Only a successful wait() marks the end as seen, and that decides between
 * join and detach.
 */
#include "platform/threads.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace platform {

void KVThreadEvent::signal() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    signalled_ = true;
  }
  changed_.notify_one();
}

void KVThreadEvent::wait() {
  std::unique_lock<std::mutex> hold(mutex_);
  // The flag keeps a signal sent before the wait and rules out spurious wake-ups; two signals
  // before one wait count as one.
  changed_.wait(hold, [this] { return signalled_; });
  signalled_ = false;
}

bool KVThreadEvent::waitFor(long milliseconds) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (!changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                         [this] { return signalled_; })) {
    return false;
  }
  signalled_ = false;
  return true;
}

KVThread::~KVThread() { joinOrDetach(); }

int KVThread::start(std::function<void()> body) {
  // A thread whose end no wait() has seen blocks a restart, even if its body has returned.
  if (thread_ && !ended_) return -1;
  joinOrDetach();
  auto shared = std::make_shared<Shared>();
  try {
    thread_ = std::make_unique<std::thread>([shared, body = std::move(body)] {
      body();
      shared->endEvent.signal();
    });
  } catch (const std::system_error&) {
    return -1;
  }
  shared_ = std::move(shared);
  ended_ = false;
  return 0;
}

void KVThread::wait() { wait(-1); }

int KVThread::wait(int seconds) {
  if (!shared_) return 0;
  if (seconds < 0) {
    shared_->endEvent.wait();
  } else if (!shared_->endEvent.waitFor(static_cast<long>(seconds) * 1000)) {
    return 1;
  }
  ended_ = true;
  return 0;
}

void KVThread::joinOrDetach() {
  if (!thread_) return;
  // A thread whose end was seen only has to return; any other is left to run.
  if (ended_) {
    thread_->join();
  } else {
    thread_->detach();
  }
  thread_.reset();
}

}  // namespace platform
