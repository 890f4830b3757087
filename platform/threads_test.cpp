/*
 * Checks that waiting on a KVThread follows the end of its body, and how KVThreadEvent signals are
 * consumed.
 */
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace platform {
namespace {

TEST(KVThreadTest, WaitAfterAQuickThreadReturnsAtOnce) {
  KVThread thread;
  std::atomic<bool> ran{false};
  ASSERT_EQ(thread.start([&] { ran = true; }), 0);
  thread.wait();
  EXPECT_TRUE(ran);
}

TEST(KVThreadTest, TimedWaitsReportTimeOutUntilTheThreadHasEnded) {
  KVThread thread;
  KVThreadEvent release;
  // The body holds release by reference, so it must be signalled and the thread waited for before
  // release is destroyed.
  ASSERT_EQ(thread.start([&] { release.wait(); }), 0);
  EXPECT_EQ(thread.wait(1), 1);
  EXPECT_EQ(thread.wait(1), 1);
  release.signal();
  EXPECT_EQ(thread.wait(1), 0);
}

TEST(KVThreadTest, AnOwnerCannotStartASecondThreadBeforeWaitingForTheFirst) {
  KVThread thread;
  KVThreadEvent release;
  ASSERT_EQ(thread.start([&] { release.wait(); }), 0);
  EXPECT_EQ(thread.start([] {}), -1);
  release.signal();
  thread.wait();
  EXPECT_EQ(thread.start([] {}), 0);
  thread.wait();
}

TEST(KVThreadEventTest, OneSignalLetsOneWaitThrough) {
  KVThreadEvent event;
  EXPECT_FALSE(event.waitFor(0));
  event.signal();
  // A second signal before any wait adds nothing: the first waitFor consumes the pending one and
  // the next times out.
  event.signal();
  EXPECT_TRUE(event.waitFor(0));
  EXPECT_FALSE(event.waitFor(10));
}

}  // namespace
}  // namespace platform
