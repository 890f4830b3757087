#include "platform/tcp_socket.h"

#include <utility>

// What a socket object does the same way on every system; the calls into
// the system's sockets are in posix/ and windows/.

namespace platform {

TcpSocket::~TcpSocket() { close(); }

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

bool TcpSocket::connectLocalhost(int port) {
  return connectLocalhost(port, -1) == Connect::Connected;
}

}  // namespace platform
