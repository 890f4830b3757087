#include "common/instance_guard.h"

#include <chrono>
#include <thread>

namespace common {

bool GuardClient::anotherCopyRunning() const {
  // A peer that holds the port but does not answer in time (a copy
  // suspended with ctrl-Z) counts as running: it would otherwise wake up
  // beside the new one.
  platform::TcpSocket socket;
  switch (socket.connectLocalhost(port_, kAnswerMilliseconds)) {
    case platform::TcpSocket::Connect::Failed:
      return false;
    case platform::TcpSocket::Connect::TimedOut:
      return true;
    case platform::TcpSocket::Connect::Connected:
      break;
  }
  char answer[100];
  long got = socket.receive(answer, sizeof answer, kAnswerMilliseconds);
  return got >= 0 || got == platform::TcpSocket::kTimedOut;
}

bool GuardListener::startListening() {
  if (started_) return false;
  if (!listener_.listenLoopback(port_, 10)) return false;
  if (thread_.start([this] { answerConnections(); }) != 0) {
    listener_.close();
    return false;
  }
  started_ = true;
  return true;
}

void GuardListener::stopListening() {
  if (!started_) return;
  listener_.wake();
  thread_.wait();
  listener_.close();
  started_ = false;
}

void GuardListener::answerConnections() {
  while (listener_.waitForConnection() == platform::TcpListener::WaitResult::Connection) {
    platform::TcpSocket client = listener_.accept();
    if (!client.isOpen()) {
      // Out of descriptors, say: the connection stays pending, so wait a
      // little instead of spinning on it.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    client.sendAll(answer_);
  }
}

}  // namespace common
