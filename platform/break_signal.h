#pragma once

namespace platform {

/// The user's request to stop (SIGINT, the old ctrl-c and ctrl-break events).
/// The handler only sets a process-wide flag; the program keeps running and
/// its long steps test the flag between units of work. SIGTERM and SIGHUP
/// keep their default handling and end the process.
void installBreakHandler();
bool breakRequested();
void clearBreakRequest();
/// Sets the flag as the handler would (used by tests).
void requestBreak();

}  // namespace platform
