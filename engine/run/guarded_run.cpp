#include "engine/run/guarded_run.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "engine/base/run_log.h"

namespace engine {

namespace {

int endedBy(const char* what) {
  // Standard error first, without allocating: memory may be what ran out.
  // Writing the run log line needs a little; if even that fails, the
  // exit code still tells.
  std::fprintf(stderr, "kelvra: run ended: %s\n", what);
  try {
    runLog().writeFailureLine(static_cast<int>(Component::KLV), std::string("run ended: ") + what);
  } catch (...) {
  }
  return kInternalFailureExitCode;
}

}  // namespace

int guardedRun(const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return endedBy("out of memory");
  } catch (const std::exception& failure) {
    return endedBy(failure.what());
  } catch (...) {
    return endedBy("internal error");
  }
}

}  // namespace engine
