#pragma once

namespace platform {

/// The user's request to stop (SIGINT, the old ctrl-c and ctrl-break events).
/// The handler only sets a process-wide flag; the program keeps running and
/// its long steps test the flag between units of work. SIGTERM and SIGHUP
/// keep their default handling and end the process.
void installBreakHandler();
bool breakRequested();
void clearBreakRequest();
/// As installBreakHandler, for the serial sub-drivers: the first SIGINT sets
/// the flag and gives SIGINT back its default action, so a second one ends
/// the process. A SIGINT also cuts short a wait for a serial port.
void installOneShotBreakHandler();
/// Sets the flag as the handler would (used by tests).
void requestBreak();

}  // namespace platform
