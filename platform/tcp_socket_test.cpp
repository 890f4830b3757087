/*
 * Runs listeners and client sockets against each other over the loopback interface. Listeners ask
 * for port 0 and the tests read the number back with port(), so no fixed port has to be free.
 * Where a peer must answer, it runs in a second thread that is joined before the listener is
 * destroyed.
 */
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(TcpSocketTest, ClientReachesALoopbackListener) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  ASSERT_NE(listener.port(), 0);

  // The listener is already listening, so the client's connect succeeds even before this thread
  // waits. The accepted socket closes when the lambda ends, which gives the client its final 0.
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

// A scale at 127.0.0.D is reached at its own loopback address; the steps of
// a failed connection are told apart.
TEST(TcpSocketTest, ConnectsToAnAddressOfItsOwn) {
  TcpListener scale;
  ASSERT_TRUE(scale.listenOn("127.0.0.7", 0, 10));
  std::thread server([&] {
    ASSERT_EQ(scale.waitForConnection(), TcpListener::WaitResult::Connection);
    TcpSocket client = scale.accept();
    EXPECT_TRUE(client.sendAll("\x06"));
  });
  TcpSocket socket;
  ASSERT_EQ(socket.connectTo("127.0.0.7", scale.port(), 3000), TcpSocket::Open::Connected);
  char buffer[8];
  EXPECT_EQ(socket.receive(buffer, sizeof buffer, 3000), 1);
  server.join();

  EXPECT_EQ(TcpSocket().connectTo("127.0.0", scale.port(), 100), TcpSocket::Open::BadAddress);
  EXPECT_EQ(TcpSocket().connectTo("127.0.0.8", scale.port(), 3000),
            TcpSocket::Open::NotConnected);  // nobody listens there
  EXPECT_FALSE(TcpListener().listenOn("not an address", 0, 10));
}

TEST(TcpSocketTest, WakeEndsAWaitWithoutAConnection) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  // Either order passes: a wake() that comes before the wait stays pending and ends it at once.
  std::thread waker([&] { listener.wake(); });
  EXPECT_EQ(listener.waitForConnection(), TcpListener::WaitResult::Woken);
  waker.join();
}

TEST(TcpSocketTest, ConnectingToAClosedPortFails) {
  TcpListener listener;
  ASSERT_TRUE(listener.listenLoopback(0, 10));
  int port = listener.port();
  // Closing frees a port that was just in use, so the number is valid but nobody should be
  // listening on it.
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
