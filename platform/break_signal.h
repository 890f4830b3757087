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
/// For a program that serves until it is stopped (the simulated scales):
/// on Linux SIGINT and SIGTERM, on Windows ctrl-c and ctrl-break, set the
/// flag each time they come, so the program can tidy up and end by itself.
/// On Linux they cut short a wait for a pseudo-terminal (PseudoTerminal's
/// read and write), even where the program was started with SIGINT ignored.
void installStopHandler();
/// Sets the flag as the handler would (used by tests).
void requestBreak();

}  // namespace platform
