#include "platform/break_signal.h"

#include <signal.h>

#include <atomic>

namespace platform {

namespace {

// Written by the signal handler, read by any thread.
std::atomic<bool> g_breakRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onBreak(int) { g_breakRequested.store(true); }

}  // namespace

void installBreakHandler() {
  g_breakRequested.store(false);
  struct sigaction action {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
}

void installOneShotBreakHandler() {
  g_breakRequested.store(false);
  struct sigaction action {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a wait in poll() ends with EINTR
  ::sigaction(SIGINT, &action, nullptr);
}

void installStopHandler() {
  g_breakRequested.store(false);
  struct sigaction action {};
  action.sa_handler = onBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in poll() or write() ends with EINTR
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool breakRequested() { return g_breakRequested.load(); }
void clearBreakRequest() { g_breakRequested.store(false); }
void requestBreak() { g_breakRequested.store(true); }

}  // namespace platform
