// The single-instance guard between real engine processes. These tests use
// the engine's fixed guard port and therefore never run beside each other.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/run/engine_app.h"
#include "platform/tcp_socket.h"
#include "tests/support/held_engine.h"
#include "tests/support/minimal_store.h"
#include "tests/support/program_runner.h"

namespace {

using testing_support::HeldEngine;
using testing_support::MinimalStore;
using testing_support::runProgram;
using testing_support::startProgram;

bool guardAnswers() {
  platform::TcpSocket socket;
  if (!socket.connectLocalhost(engine::kEngineGuardPort)) return false;
  char buffer[100];
  long got = socket.receive(buffer, sizeof buffer);
  return got == 5 && std::string(buffer, 5) == "IFACE";
}

TEST(EngineGuardTest, ASecondEngineIsRefusedWhileTheFirstRuns) {
  ASSERT_FALSE(guardAnswers()) << "port " << engine::kEngineGuardPort << " is taken";
  HeldEngine first(true);
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.waitUntilInItsRun());
  EXPECT_TRUE(guardAnswers());

  MinimalStore second(true);
  EXPECT_EQ(runProgram("kelvra", second.path(), {"-D"}), 1);
  EXPECT_FALSE(second.exists("log.txt")) << "a refused engine touches nothing";
  EXPECT_FALSE(second.exists("progress.txt"));

  EXPECT_EQ(first.release(), 0);
  EXPECT_FALSE(guardAnswers());
  // The port is free again at once, though the first engine served connections.
  HeldEngine third(true);
  ASSERT_TRUE(third.started());
  ASSERT_TRUE(third.waitUntilInItsRun());
  EXPECT_TRUE(guardAnswers());
  EXPECT_EQ(third.release(), 0);
}

TEST(EngineGuardTest, TheMarkerFileSkipsCheckAndListener) {
  HeldEngine unguarded(false);
  ASSERT_TRUE(unguarded.started());
  ASSERT_TRUE(unguarded.waitUntilInItsRun());
  EXPECT_FALSE(guardAnswers());

  MinimalStore second(true);
  EXPECT_EQ(runProgram("kelvra", second.path(), {}), 0);
  EXPECT_EQ(unguarded.release(), 0);

  // With the marker, even a taken port does not stop an engine.
  platform::TcpListener other;
  ASSERT_TRUE(other.listenLoopback(engine::kEngineGuardPort, 10));
  MinimalStore marked(false);
  EXPECT_EQ(runProgram("kelvra", marked.path(), {}), 0);
}

TEST(EngineGuardTest, AnyProgramAnsweringOnThePortStopsTheEngine) {
  for (bool sendsByte : {true, false}) {
    platform::TcpListener other;
    ASSERT_TRUE(other.listenLoopback(engine::kEngineGuardPort, 10));
    std::thread server([&] {
      if (other.waitForConnection() != platform::TcpListener::WaitResult::Connection) return;
      platform::TcpSocket client = other.accept();
      if (sendsByte) client.sendAll("?");
    });
    MinimalStore store(true);
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 1) << sendsByte;
    EXPECT_FALSE(store.exists("log.txt"));
    server.join();
  }
}

// Something that holds the port and never answers (an engine suspended
// with ctrl-Z, say) counts as a running engine once the answer is overdue.
TEST(EngineGuardTest, ASilentPeerOnThePortCountsAsARunningEngine) {
  ASSERT_FALSE(guardAnswers()) << "port " << engine::kEngineGuardPort << " is taken";
  platform::TcpListener silent;
  ASSERT_TRUE(silent.listenLoopback(engine::kEngineGuardPort, 1));
  MinimalStore store(true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(store.exists("log.txt"));
}

}  // namespace
