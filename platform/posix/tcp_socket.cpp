/*
 * Makes, uses and closes TCP sockets through the POSIX calls. Both connects start without
 * blocking, let poll() wait for the outcome, read it from SO_ERROR and then make the socket
 * blocking again, so later plain receives and sends sleep in the kernel. The listener polls its
 * socket together with a pipe that wake() writes to, which lets another thread end a wait that has
 * no time limit. Until a listen call has succeeded, waiting and accepting fail at once.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/posix/descriptor.h"

namespace platform {

TcpSocket::Connect TcpSocket::connectLocalhost(int port, long milliseconds) {
  close();
  addrinfo hints{};
  // The guards listen on the IPv4 loopback address only; asking for IPv4
  // keeps "localhost" from resolving to ::1 first and missing them.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (::getaddrinfo("localhost", service.c_str(), &hints, &found) != 0 || found == nullptr) {
    return Connect::Failed;
  }
  // Non-blocking, connect() returns at once with EINPROGRESS and waitFor() can apply the time
  // limit; a blocking connect would keep to the system's own.
  handle_ = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                     found->ai_protocol);
  int fd = descriptor(handle_);
  Connect result = Connect::Failed;
  if (fd >= 0) {
    if (::connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
      result = Connect::Connected;
    } else if (errno == EINPROGRESS) {
      int error = 0;
      socklen_t length = sizeof error;
      // Becoming writable says only that the attempt is over. SO_ERROR then tells how it ended: 0
      // for success, ECONNREFUSED for instance when nobody listens.
      if (!waitFor(Event::ConnectDone, milliseconds)) {
        result = Connect::TimedOut;
      } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
        result = Connect::Connected;
      }
    }
  }
  ::freeaddrinfo(found);
  // Connected, the socket blocks again as every other socket of ours does.
  if (result == Connect::Connected) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) result = Connect::Failed;
  }
  // Every failure after the socket was made ends here, so the object is open only when Connected
  // is returned.
  if (result != Connect::Connected) close();
  return result;
}

TcpSocket::Open TcpSocket::connectTo(std::string_view addressText, int port, long milliseconds) {
  close();
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<uint16_t>(port));
  // inet_pton needs a terminated string, which a string_view does not promise, hence the copy. It
  // takes four-part addresses only: "127.0.0" gives BadAddress before a socket is made.
  if (::inet_pton(AF_INET, std::string(addressText).c_str(), &peer.sin_addr) != 1) {
    return Open::BadAddress;
  }
  handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int fd = descriptor(handle_);
  if (fd < 0) return Open::NoSocket;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  // With address and port left at zero, the kernel picks both.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    close();
    return Open::NotBound;
  }
  bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
  if (!connected && errno == EINPROGRESS && waitFor(Event::ConnectDone, milliseconds)) {
    int error = 0;
    socklen_t length = sizeof error;
    connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  // The -1 sends a failed connect down the same path as a failed fcntl, so both close the socket.
  int flags = connected ? ::fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    close();
    return Open::NotConnected;
  }
  return Open::Connected;
}

bool TcpSocket::waitFor(Event event, long milliseconds) const {
  // A connect that ended either way is reported as writable (or as an error).
  short events = event == Event::Readable ? POLLIN : POLLOUT;
  // poll() reports errors and hang-ups without being asked, so they count as ready too; the
  // caller's next call on the socket finds out which it was.
  pollfd watched{descriptor(handle_), events, 0};
  int ready;
  do {
    ready = ::poll(&watched, 1, static_cast<int>(milliseconds));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

long TcpSocket::receive(char* buffer, std::size_t size, long milliseconds) {
  if (handle_ < 0) return -1;
  if (!waitFor(Event::Readable, milliseconds)) return kTimedOut;
  ssize_t got;
  do {
    // Should the data be gone again after the poll, MSG_DONTWAIT makes this return -1 instead of
    // blocking past the time limit.
    got = ::recv(descriptor(handle_), buffer, size, MSG_DONTWAIT);
  } while (got < 0 && errno == EINTR);
  return got;
}

long TcpSocket::receive(char* buffer, std::size_t size) {
  if (handle_ < 0) return -1;
  ssize_t got;
  do {
    got = ::recv(descriptor(handle_), buffer, size, 0);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool TcpSocket::sendAll(std::string_view data) {
  if (handle_ < 0) return false;
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a SIGPIPE, which
    // by default ends the process. The kernel may take only a part: of 5 bytes with 3 taken, the
    // next round sends the 2 from offset 3.
    ssize_t n = ::send(descriptor(handle_), data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void TcpSocket::close() {
  if (handle_ >= 0) ::close(descriptor(handle_));
  // Forgetting the number makes a second close harmless; the system may already have given it to
  // another file.
  handle_ = kNoHandle;
}

TcpListener::TcpListener() {
  int fds[2];
  // Non-blocking matters at both ends: the drain loop in waitForConnection() stops when the empty
  // pipe gives an error, and wake() does not hang on a full one. Without a pipe,
  // waitForConnection() returns Error.
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
}

TcpListener::~TcpListener() {
  close();
  if (wakeRead_ >= 0) ::close(descriptor(wakeRead_));
  if (wakeWrite_ >= 0) ::close(descriptor(wakeWrite_));
}

bool TcpListener::listenLoopback(int port, int backlog) {
  return listenOn("127.0.0.1", port, backlog);
}

bool TcpListener::listenOn(std::string_view addressText, int port, int backlog) {
  close();
  in_addr host{};
  if (::inet_pton(AF_INET, std::string(addressText).c_str(), &host) != 1) return false;
  handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int fd = descriptor(handle_);
  if (fd < 0) return false;
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr = host;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, backlog) != 0) {
    close();
    return false;
  }
  return true;
}

int TcpListener::port() const {
  if (handle_ < 0) return 0;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // Asking the kernel gives the real number even when the listener was bound to port 0.
  if (::getsockname(descriptor(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return 0;
  return ntohs(address.sin_port);
}

TcpListener::WaitResult TcpListener::waitForConnection() {
  if (handle_ < 0 || wakeRead_ < 0) return WaitResult::Error;
  pollfd watched[2] = {{descriptor(handle_), POLLIN, 0}, {descriptor(wakeRead_), POLLIN, 0}};
  for (;;) {
    int ready = ::poll(watched, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return WaitResult::Error;
    // The pipe is looked at first, so a wake wins over a connection that is ready too; that
    // connection stays queued for a later wait.
    if (watched[1].revents != 0) {
      char drained[16];
      // Each wake() leaves a byte. Three calls before this point give one Woken, and an undrained
      // byte would end the next wait at once.
      while (::read(descriptor(wakeRead_), drained, sizeof drained) > 0) {
      }
      return WaitResult::Woken;
    }
    if (watched[0].revents & POLLIN) return WaitResult::Connection;
    if (watched[0].revents != 0) return WaitResult::Error;
  }
}

TcpSocket TcpListener::accept() {
  if (handle_ < 0) return TcpSocket();
  // A failed accept gives -1, the same value as kNoHandle, so the returned socket counts as not
  // open.
  int client = ::accept4(descriptor(handle_), nullptr, nullptr, SOCK_CLOEXEC);
  return TcpSocket(client);
}

void TcpListener::wake() {
  if (wakeWrite_ < 0) return;
  char one = 1;
  // The result can be ignored: when the pipe is full, the bytes in it already wake the waiter.
  [[maybe_unused]] ssize_t ignored = ::write(descriptor(wakeWrite_), &one, 1);
}

void TcpListener::close() {
  // The wake pipe stays open until destruction, so the object can listen again.
  if (handle_ >= 0) ::close(descriptor(handle_));
  handle_ = TcpSocket::kNoHandle;
}

}  // namespace platform
