#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

/// An auto-reset event: signal() lets exactly one wait through, and that
/// wait consumes the signal. Not signalled at construction.
/// Safe to use from several threads at once.
class KVThreadEvent {
 public:
  KVThreadEvent() = default;
  KVThreadEvent(const KVThreadEvent&) = delete;
  KVThreadEvent& operator=(const KVThreadEvent&) = delete;

  void signal();
  /// Waits without limit.
  void wait();
  /// Waits at most `milliseconds`; true when signalled, false on time-out.
  bool waitFor(long milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

/// A thread that signals its end event as its last act. Waiting for the
/// thread means waiting for that event, so an owner waits for it once.
/// A thread still running when its KVThread is destroyed is left to finish
/// on its own; it keeps what it needs alive itself.
class KVThread {
 public:
  KVThread() = default;
  ~KVThread();
  KVThread(const KVThread&) = delete;
  KVThread& operator=(const KVThread&) = delete;

  /// Starts `body` on a new thread. 0 when the thread was created, -1 otherwise
  /// (also when this object already ran a thread that was not waited for).
  int start(std::function<void()> body);
  /// Waits without limit for the end event.
  void wait();
  /// Waits for the end event for `seconds` (-1: no limit). 1 on time-out,
  /// 0 when the event was signalled.
  int wait(int seconds);

 private:
  struct Shared {
    KVThreadEvent endEvent;
  };
  void joinOrDetach();

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<std::thread> thread_;
  bool ended_ = false;  // the end event was consumed by a wait
};

/// A lock that the thread holding it may take again (as a critical section
/// may be entered again by its owner); each lock needs its unlock. Not used
/// by the engine itself.
class KVMutex {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace platform
