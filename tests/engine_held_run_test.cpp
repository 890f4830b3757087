// The engine's run control seen from outside while a test holds it in its
// run: the progress file grows, a break ends the run with US7. The engine
// is held on a FIFO, so these run on Linux.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/held_engine.h"
#include "tests/support/run_log_capture.h"

namespace {

using testing_support::HeldEngine;
using testing_support::RunLogCapture;

TEST(EngineRunTest, ProgressFileGrowsOneDotPerSecond) {
  HeldEngine engine(false);
  ASSERT_TRUE(engine.started());
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  EXPECT_EQ(engine.release("[A]\r\nX=1\r\n"), 0);
  EXPECT_EQ(engine.store().read("progress.txt"), "...");
}

TEST(EngineRunTest, BreakDuringTheRunEndsWithUS7AndExitCodeFour) {
  HeldEngine engine(false, {"-D"});
  ASSERT_TRUE(engine.started());
  ASSERT_TRUE(engine.waitUntilInItsRun());
  ASSERT_TRUE(engine.process().sendBreakToGroup());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(engine.process().running()) << "a break must not end the engine";
  EXPECT_EQ(engine.release(), 4);
  std::vector<std::string> lines = RunLogCapture::splitCrLf(engine.store().read("log.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "US7");
}

}  // namespace
