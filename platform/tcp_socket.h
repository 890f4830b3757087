#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

/// A connected TCP stream socket; closed when destroyed. Not copyable.
class TcpSocket {
 public:
  /// What a connect with a time limit found.
  enum class Connect { Connected, Failed, TimedOut };
  /// receive with a time limit: no byte came in time.
  static constexpr long kTimedOut = -2;

  /// The system's socket: a descriptor on Linux, a SOCKET on Windows (an
  /// unsigned number as wide as a pointer there, whose "none" is all ones).
  using Handle = std::intptr_t;
  static constexpr Handle kNoHandle = -1;

  TcpSocket() = default;
  /// Takes over an open socket (closed with this object).
  explicit TcpSocket(Handle handle) : handle_(handle) {}
  ~TcpSocket();
  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  /// Resolves "localhost" (IPv4, the address the local listeners bind) and
  /// connects to the first address on `port`. False on any failure.
  bool connectLocalhost(int port);
  /// The same, giving up after `milliseconds` (-1: no limit): TimedOut when
  /// the port is held but the connection is not made in time, Failed on any
  /// other failure.
  Connect connectLocalhost(int port, long milliseconds);
  /// How a connection to a scale's address went, step by step.
  enum class Open { Connected, BadAddress, NoSocket, NotBound, NotConnected };
  /// Connects to `address` (dotted IPv4) on `port`, binding this side to any
  /// local address and port first; gives up after `milliseconds` (-1: no
  /// limit). The result names the step that failed.
  Open connectTo(std::string_view address, int port, long milliseconds);
  /// Bytes received (0 when the peer closed), or -1 on error.
  long receive(char* buffer, std::size_t size);
  /// The same, waiting at most `milliseconds` for data: kTimedOut then.
  long receive(char* buffer, std::size_t size, long milliseconds);
  /// True when all of `data` was sent.
  bool sendAll(std::string_view data);
  void close();
  bool isOpen() const { return handle_ != kNoHandle; }

 private:
  enum class Event {
    Readable,     ///< data, the peer's close or an error is waiting
    ConnectDone,  ///< a connect in progress has succeeded or failed
  };
  /// Waits until `event` happened; false on time-out or error.
  bool waitFor(Event event, long milliseconds) const;

  Handle handle_ = kNoHandle;
};

/// A listening TCP socket on the loopback address. Waiting for a connection
/// can be cut short from another thread with wake(), so a listener thread
/// stops at once instead of polling a flag.
class TcpListener {
 public:
  TcpListener();
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  /// Binds 127.0.0.1:`port` (port 0 picks a free port) and listens. While it
  /// listens no other socket can take the same address and port. Once closed,
  /// the port can be bound again at once on Linux (SO_REUSEADDR); on Windows
  /// (SO_EXCLUSIVEADDRUSE) possibly only after the connections accepted on it
  /// have ended. False when any step fails.
  bool listenLoopback(int port, int backlog);
  /// The same on `address`, a dotted IPv4 address of this machine (any of
  /// 127.0.0.0/8 on the loopback interface).
  bool listenOn(std::string_view address, int port, int backlog);
  /// The port actually bound, or 0.
  int port() const;

  enum class WaitResult { Connection, Woken, Error };
  /// Blocks until a connection is pending or wake() was called.
  WaitResult waitForConnection();
  /// Accepts a pending connection; the socket is not open on failure.
  TcpSocket accept();
  /// Makes the current or next waitForConnection return Woken. Thread-safe.
  void wake();
  void close();

 private:
  TcpSocket::Handle handle_ = TcpSocket::kNoHandle;
  // The two ends of what wake() signals through: a pipe on Linux, a pair of
  // loopback UDP sockets on Windows (whose select() takes only sockets).
  TcpSocket::Handle wakeRead_ = TcpSocket::kNoHandle;
  TcpSocket::Handle wakeWrite_ = TcpSocket::kNoHandle;
};

}  // namespace platform
