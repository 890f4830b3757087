#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(TcpSocketTest, ClientReachesALoopbackListener) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  ASSERT_NE(listener.port(), 0);

  std::thread server([&] {
    ASSERT_EQ(listener.waitForConnection(), TcpListener::WaitResult::Connection);
    TcpSocket client = listener.accept();
    EXPECT_TRUE(client.sendAll("HELLO"));
  });
  TcpSocket socket;
  ASSERT_TRUE(socket.connectLocalhost(listener.port()));
  char buffer[100];
  long got = socket.receive(buffer, sizeof buffer);
  server.join();
  EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), "HELLO");
  EXPECT_EQ(socket.receive(buffer, sizeof buffer), 0);  // peer closed
}

TEST(TcpSocketTest, WakeEndsAWaitWithoutAConnection) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  std::thread waker([&] { listener.wake(); });
  EXPECT_EQ(listener.waitForConnection(), TcpListener::WaitResult::Woken);
  waker.join();
}

TEST(TcpSocketTest, ConnectingToAClosedPortFails) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  int port = listener.port();
  listener.close();
  TcpSocket socket;
  EXPECT_FALSE(socket.connectLocalhost(port));
}

TEST(TcpSocketTest, ASecondListenerCannotTakeABoundPort) {
  TcpListener first;
  ASSERT_TRUE(first.listenLoopback(0, 10));
  TcpListener second;
  EXPECT_FALSE(second.listenLoopback(first.port(), 10));
}

}  // namespace
}  // namespace platform
