#include "platform/break_signal.h"

#include <windows.h>

#include <atomic>

namespace platform {

namespace {

// Written on the thread the system starts for each console event, read by
// any thread.
std::atomic<bool> g_breakRequested{false};
// In one-shot mode the first event is ours and the next one ends the
// process, as SIGINT does on Linux once its handler has reset itself.
std::atomic<bool> g_oneShot{false};
std::atomic<bool> g_oneShotUsed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

BOOL WINAPI onConsoleEvent(DWORD event) {
  // Close, log-off and shut-down keep the default: the process ends.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (g_oneShot.load() && g_oneShotUsed.exchange(true)) return FALSE;
  g_breakRequested.store(true);
  return TRUE;
}

void install(bool oneShot) {
  g_breakRequested.store(false);
  g_oneShotUsed.store(false);
  g_oneShot.store(oneShot);
  // A process started in a new process group, as ChildProcess starts every
  // child, begins with ctrl-c ignored; the user's ctrl-c must reach us as
  // ctrl-break does.
  SetConsoleCtrlHandler(nullptr, FALSE);
  // Once only: a handler added twice would be asked twice per event.
  static const bool registered = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
  (void)registered;
}

}  // namespace

void installBreakHandler() { install(false); }

void installOneShotBreakHandler() { install(true); }

// Windows has no SIGTERM; a simulator there is stopped from its console.
void installStopHandler() { install(false); }

bool breakRequested() { return g_breakRequested.load(); }
void clearBreakRequest() { g_breakRequested.store(false); }
void requestBreak() { g_breakRequested.store(true); }

}  // namespace platform
