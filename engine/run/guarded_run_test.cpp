/*
 * Runs callables that return or throw under guardedRun and compares the exit code and the captured
 * run log with what is expected of each.
 */
#include "engine/run/guarded_run.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

TEST(GuardedRunTest, NothingThrownEscapesTheRun) {
  // The thrown int is no std::exception, so it carries no text and ends in the catch-all; a plain
  // return passes its code through and logs nothing.
  struct Case {
    std::function<int()> run;
    int exitCode;
    std::vector<std::string> log;
  } cases[] = {
      {[] { return 4; }, 4, {}},
      {[]() -> int { throw std::bad_alloc(); }, 6, {"DBG: KLV - run ended: out of memory"}},
      {[]() -> int { throw std::length_error("too long"); }, 6, {"DBG: KLV - run ended: too long"}},
      {[]() -> int { throw 7; }, 6, {"DBG: KLV - run ended: internal error"}},
  };
  for (const Case& c : cases) {
    testing_support::RunLogCapture log;
    runLog().setDebug(false);  // the line is written without -D too
    EXPECT_EQ(guardedRun(c.run), c.exitCode);
    EXPECT_EQ(log.untimedLines(), c.log);
  }
}

}  // namespace
}  // namespace engine
