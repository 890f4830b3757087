#pragma once

namespace platform {

/// The user's request to stop: on Linux SIGINT, on Windows the console's
/// ctrl-c and ctrl-break events (SIGINT stands for both old events). The
/// handler only sets a process-wide flag; the program keeps running and its
/// long steps test the flag between units of work. SIGTERM and SIGHUP on
/// Linux, the close, log-off and shut-down events on Windows, keep their
/// default handling and end the process.
void installBreakHandler();
bool breakRequested();
void clearBreakRequest();
/// As installBreakHandler, for the serial sub-drivers: the first break sets
/// the flag and a second one ends the process. On Linux the first SIGINT
/// also cuts short a wait for a serial port; on Windows the serial port's
/// waits test breakRequested() instead.
void installOneShotBreakHandler();
/// Sets the flag as the handler would (used by tests).
void requestBreak();

}  // namespace platform
