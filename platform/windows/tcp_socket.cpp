#include "platform/tcp_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <climits>
#include <string>
#include <utility>

namespace platform {

namespace {

static_assert(sizeof(SOCKET) == sizeof(TcpSocket::Handle));
static_assert(static_cast<TcpSocket::Handle>(INVALID_SOCKET) == TcpSocket::kNoHandle);

SOCKET toSocket(TcpSocket::Handle handle) { return static_cast<SOCKET>(handle); }
TcpSocket::Handle toHandle(SOCKET sock) { return static_cast<TcpSocket::Handle>(sock); }

// Started the first time a socket is wanted and never cleaned up: another
// thread may still use a socket while static objects are destroyed, and the
// system releases everything at exit anyway.
bool winsockStarted() {
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// Not inherited: the programs the engine starts would otherwise hold a
// listener's port bound, or keep a connection open, after we closed it (what
// SOCK_CLOEXEC prevents on Linux). Overlapped as socket() would make it.
SOCKET openSocket(int family, int type, int protocol) {
  return ::WSASocketW(family, type, protocol, nullptr, 0,
                      WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

bool setBlocking(SOCKET sock, bool blocking) {
  u_long nonBlocking = blocking ? 0 : 1;
  return ::ioctlsocket(sock, FIONBIO, &nonBlocking) == 0;
}

// Windows answers a reset to its SYN by sending the SYN again, more than
// once, instead of failing at once as Linux does: a connect to a loopback
// port that nobody holds takes a second or more to fail, and with more
// retries configured it outlasts the guard's time limit, which then counts
// it as a copy that does not answer. The loopback loses no SYN, so there is
// nothing to retry for. Best effort: systems before Windows 8 do not know
// the setting and retry as before.
void failOnFirstRefusal(SOCKET sock) {
  TCP_INITIAL_RTO_PARAMETERS parameters{TCP_INITIAL_RTO_UNSPECIFIED_RTT,
                                        TCP_INITIAL_RTO_NO_SYN_RETRANSMISSIONS};
  DWORD returned = 0;
  ::WSAIoctl(sock, SIO_TCP_INITIAL_RTO, &parameters, sizeof parameters, nullptr, 0, &returned,
             nullptr, nullptr);
}

bool connectSucceeded(SOCKET sock) {
  int error = 0;
  int length = sizeof error;
  return ::getsockopt(sock, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 &&
         error == 0;
}

// SO_REUSEADDR, which Linux needs to bind a port again while connections of
// an earlier listener linger, means on Windows that any other socket may
// bind a port in use: a second copy of a guarded program would start beside
// the first, and another program could take over our port. Exclusive use
// rules both out. Its failure is not fatal: by default Windows shares a
// bound port only with sockets that ask for SO_REUSEADDR.
bool bindExclusive(SOCKET sock, const sockaddr_in& address) {
  BOOL yes = TRUE;
  ::setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes),
               sizeof yes);
  return ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

sockaddr_in loopbackAnyPort() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Connected to the address `to` is bound to, `from` takes datagrams from
// `to` alone, so no other program on this machine can wake a listener.
bool connectToBoundAddress(SOCKET from, SOCKET to) {
  sockaddr_in address{};
  int length = sizeof address;
  return ::getsockname(to, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
         ::connect(from, reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

int clampedLength(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

TcpSocket::Connect TcpSocket::connectLocalhost(int port, long milliseconds) {
  close();
  if (!winsockStarted()) return Connect::Failed;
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
  SOCKET sock = openSocket(found->ai_family, found->ai_socktype, found->ai_protocol);
  handle_ = toHandle(sock);
  Connect result = Connect::Failed;
  if (sock != INVALID_SOCKET && setBlocking(sock, false)) {
    failOnFirstRefusal(sock);
    if (::connect(sock, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0) {
      result = Connect::Connected;
    } else if (::WSAGetLastError() == WSAEWOULDBLOCK) {
      if (!waitFor(Event::ConnectDone, milliseconds)) {
        result = Connect::TimedOut;
      } else if (connectSucceeded(sock)) {
        result = Connect::Connected;
      }
    }
  }
  ::freeaddrinfo(found);
  // Connected, the socket blocks again as every other socket of ours does.
  if (result == Connect::Connected && !setBlocking(sock, true)) result = Connect::Failed;
  if (result != Connect::Connected) close();
  return result;
}

TcpSocket::Open TcpSocket::connectTo(std::string_view addressText, int port, long milliseconds) {
  close();
  // Without Winsock not even the address can be read.
  if (!winsockStarted()) return Open::NoSocket;
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<u_short>(port));
  if (::inet_pton(AF_INET, std::string(addressText).c_str(), &peer.sin_addr) != 1) {
    return Open::BadAddress;
  }
  SOCKET sock = openSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  handle_ = toHandle(sock);
  if (sock == INVALID_SOCKET) return Open::NoSocket;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  if (::bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    close();
    return Open::NotBound;
  }
  bool connected = false;
  if (setBlocking(sock, false)) {
    // A simulated scale on 127.0.0.D that is not running should fail as
    // fast as on Linux; a real one on the network keeps the usual retries.
    if ((ntohl(peer.sin_addr.s_addr) >> 24) == 127) failOnFirstRefusal(sock);
    connected = ::connect(sock, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected && ::WSAGetLastError() == WSAEWOULDBLOCK &&
        waitFor(Event::ConnectDone, milliseconds)) {
      connected = connectSucceeded(sock);
    }
  }
  if (!connected || !setBlocking(sock, true)) {
    close();
    return Open::NotConnected;
  }
  return Open::Connected;
}

bool TcpSocket::waitFor(Event event, long milliseconds) const {
  SOCKET sock = toSocket(handle_);
  fd_set readable;
  fd_set writable;
  fd_set failed;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  if (event == Event::Readable) {
    FD_SET(sock, &readable);
  } else {
    // A failed connect shows among the exceptions, not as writable.
    FD_SET(sock, &writable);
    FD_SET(sock, &failed);
  }
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  return ::select(0, &readable, &writable, &failed, milliseconds < 0 ? nullptr : &limit) > 0;
}

long TcpSocket::receive(char* buffer, std::size_t size, long milliseconds) {
  if (!isOpen()) return -1;
  if (!waitFor(Event::Readable, milliseconds)) return kTimedOut;
  // There is no MSG_DONTWAIT here, but nothing else reads this socket, so
  // once it is readable a receive returns at once.
  return receive(buffer, size);
}

long TcpSocket::receive(char* buffer, std::size_t size) {
  if (!isOpen()) return -1;
  int got = ::recv(toSocket(handle_), buffer, clampedLength(size), 0);
  return got == SOCKET_ERROR ? -1 : got;
}

bool TcpSocket::sendAll(std::string_view data) {
  if (!isOpen()) return false;
  std::size_t sent = 0;
  while (sent < data.size()) {
    // A peer that went away gives an error here; Windows raises no signal.
    int n = ::send(toSocket(handle_), data.data() + sent, clampedLength(data.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void TcpSocket::close() {
  if (isOpen()) ::closesocket(toSocket(handle_));
  handle_ = kNoHandle;
}

// select() takes sockets only, so wake() sends a datagram from one loopback
// UDP socket to another where Linux writes to a pipe. Both are non-blocking:
// wake() must never wait, and draining stops when nothing is left.
TcpListener::TcpListener() {
  if (!winsockStarted()) return;
  SOCKET reader = openSocket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  SOCKET writer = openSocket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in address = loopbackAnyPort();
  bool paired = reader != INVALID_SOCKET && writer != INVALID_SOCKET &&
                bindExclusive(reader, address) && bindExclusive(writer, address) &&
                connectToBoundAddress(writer, reader) && connectToBoundAddress(reader, writer) &&
                setBlocking(reader, false) && setBlocking(writer, false);
  if (!paired) {
    if (reader != INVALID_SOCKET) ::closesocket(reader);
    if (writer != INVALID_SOCKET) ::closesocket(writer);
    return;
  }
  wakeRead_ = toHandle(reader);
  wakeWrite_ = toHandle(writer);
}

TcpListener::~TcpListener() {
  close();
  if (wakeRead_ != TcpSocket::kNoHandle) ::closesocket(toSocket(wakeRead_));
  if (wakeWrite_ != TcpSocket::kNoHandle) ::closesocket(toSocket(wakeWrite_));
}

bool TcpListener::listenLoopback(int port, int backlog) {
  return listenOn("127.0.0.1", port, backlog);
}

bool TcpListener::listenOn(std::string_view addressText, int port, int backlog) {
  close();
  if (!winsockStarted()) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  if (::inet_pton(AF_INET, std::string(addressText).c_str(), &address.sin_addr) != 1) {
    return false;
  }
  SOCKET sock = openSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  handle_ = toHandle(sock);
  if (sock == INVALID_SOCKET) return false;
  if (!bindExclusive(sock, address) || ::listen(sock, backlog) != 0) {
    close();
    return false;
  }
  return true;
}

int TcpListener::port() const {
  if (handle_ == TcpSocket::kNoHandle) return 0;
  sockaddr_in address{};
  int length = sizeof address;
  if (::getsockname(toSocket(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return 0;
  }
  return ntohs(address.sin_port);
}

TcpListener::WaitResult TcpListener::waitForConnection() {
  if (handle_ == TcpSocket::kNoHandle || wakeRead_ == TcpSocket::kNoHandle) {
    return WaitResult::Error;
  }
  SOCKET listener = toSocket(handle_);
  SOCKET waker = toSocket(wakeRead_);
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listener, &readable);
    FD_SET(waker, &readable);
    if (::select(0, &readable, nullptr, nullptr, nullptr) == SOCKET_ERROR) return WaitResult::Error;
    if (FD_ISSET(waker, &readable)) {
      char drained[16];
      while (::recv(waker, drained, sizeof drained, 0) > 0) {
      }
      return WaitResult::Woken;
    }
    if (FD_ISSET(listener, &readable)) return WaitResult::Connection;
  }
}

TcpSocket TcpListener::accept() {
  if (handle_ == TcpSocket::kNoHandle) return TcpSocket();
  SOCKET client = ::accept(toSocket(handle_), nullptr, nullptr);
  // Whether an accepted socket takes over the listener's WSA_FLAG_NO_HANDLE_INHERIT
  // is not documented; a connection a child holds would not end when we close it.
  if (client != INVALID_SOCKET) {
    ::SetHandleInformation(reinterpret_cast<HANDLE>(client), HANDLE_FLAG_INHERIT, 0);
  }
  return TcpSocket(toHandle(client));
}

void TcpListener::wake() {
  if (wakeWrite_ == TcpSocket::kNoHandle) return;
  // When the reader's buffer is full the datagram is dropped, but the
  // reader is readable already.
  char one = 1;
  ::send(toSocket(wakeWrite_), &one, 1, 0);
}

void TcpListener::close() {
  if (handle_ != TcpSocket::kNoHandle) ::closesocket(toSocket(handle_));
  handle_ = TcpSocket::kNoHandle;
}

}  // namespace platform
