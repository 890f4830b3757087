#pragma once

#include <string>

#include "platform/tcp_socket.h"
#include "platform/threads.h"

namespace common {

// A program that must not run twice at once on a machine (the engine, the
// network sub-driver) holds a port of its own: a second copy that finds the
// port answered does not run.

/// Asks whether another program answers on the guard port of this machine.
class GuardClient {
 public:
  explicit GuardClient(int port) : port_(port) {}
  /// True when a connection to localhost:port succeeded and a receive of up
  /// to 100 bytes did not fail (an empty answer counts), and also when the
  /// connection or the answer does not come within kAnswerMilliseconds.
  /// Any other failure counts as no other copy running.
  bool anotherCopyRunning() const;

  static constexpr long kAnswerMilliseconds = 3000;

 private:
  int port_;
};

/// Answers every connection on the guard port with a fixed text, from its
/// own thread, until stopped. Listens on the loopback address only.
class GuardListener {
 public:
  GuardListener(int port, std::string answer) : port_(port), answer_(std::move(answer)) {}
  ~GuardListener() { stopListening(); }
  GuardListener(const GuardListener&) = delete;
  GuardListener& operator=(const GuardListener&) = delete;

  /// Binds the port and starts the answering thread. False when already
  /// started, or when the port cannot be bound (the program then runs on
  /// unguarded) or the thread not started.
  bool startListening();
  /// Stops the thread at once and closes the port.
  void stopListening();
  /// The port being listened on (useful when constructed with port 0).
  int port() const { return listener_.port(); }

 private:
  void answerConnections();

  int port_;
  std::string answer_;
  bool started_ = false;
  platform::TcpListener listener_;
  platform::KVThread thread_;
};

}  // namespace common
