#pragma once

#include <functional>

namespace engine {

/// The exit code of a run that ended by an internal failure, such as
/// memory running out.
constexpr int kInternalFailureExitCode = 6;

/// Runs `run` and returns its exit code. Nothing thrown gets past it: an
/// allocation failure or any other exception ends the run with the line
/// "<timestamp> DBG: KLV - run ended: <what>" in the run log (written even
/// without -D; on standard error too) and kInternalFailureExitCode.
int guardedRun(const std::function<int()>& run);

}  // namespace engine
