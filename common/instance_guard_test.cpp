/*
 * Runs both sides of the guard over real loopback connections: a listener that answers, stops,
 * restarts or finds its port taken, and a client that judges whether another copy runs. Port 0
 * lets the system pick a free port, which port() then reports.
 */
#include "common/instance_guard.h"

#include <gtest/gtest.h>

#include <thread>

namespace common {
namespace {

// Separate texts for a failed connection and a failed receive show in the test output which step
// went wrong.
std::string answerOn(int port) {
  platform::TcpSocket socket;
  if (!socket.connectLocalhost(port)) return "<no connection>";
  char buffer[100];
  long got = socket.receive(buffer, sizeof buffer);
  return got < 0 ? "<error>" : std::string(buffer, static_cast<size_t>(got));
}

TEST(InstanceGuardTest, ListenerAnswersUntilStopped) {
  GuardListener listener(0, "IFACE");
  ASSERT_TRUE(listener.startListening());
  EXPECT_FALSE(listener.startListening());
  int port = listener.port();
  EXPECT_EQ(answerOn(port), "IFACE");
  EXPECT_EQ(answerOn(port), "IFACE");
  EXPECT_TRUE(GuardClient(port).anotherCopyRunning());
  listener.stopListening();
  EXPECT_FALSE(GuardClient(port).anotherCopyRunning());
}

TEST(InstanceGuardTest, ListenerCanRestartOnAPortItJustServed) {
  // Served connections leave the port in TIME_WAIT; the next engine must still bind.
  GuardListener first(0, "IFACE");
  ASSERT_TRUE(first.startListening());
  int port = first.port();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answerOn(port), "IFACE");
  first.stopListening();
  GuardListener second(port, "IFACE");
  EXPECT_TRUE(second.startListening());
  EXPECT_EQ(answerOn(port), "IFACE");
}

TEST(InstanceGuardTest, ATakenPortLeavesTheListenerUnstarted) {
  platform::TcpListener other;
  ASSERT_TRUE(other.listenLoopback(0, 10));
  GuardListener listener(other.port(), "IFACE");
  EXPECT_FALSE(listener.startListening());
}

TEST(InstanceGuardTest, AnyAnswerCountsEvenAnEmptyOne) {
  platform::TcpListener silent;
  ASSERT_TRUE(silent.listenLoopback(0, 10));
  std::thread closer([&] {
    if (silent.waitForConnection() == platform::TcpListener::WaitResult::Connection) {
      silent.accept().close();
    }
  });
  // The peer closes without sending, so the receive gives 0 bytes, which still counts as an
  // answer. EXPECT rather than ASSERT lets a failure reach the join below; destroying a joinable
  // std::thread would end the program.
  EXPECT_TRUE(GuardClient(silent.port()).anotherCopyRunning());
  closer.join();
}

}  // namespace
}  // namespace common
