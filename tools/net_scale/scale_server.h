#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tcp_socket.h"
#include "tools/net_scale/options.h"
#include "tools/net_scale/record_store.h"
#include "tools/net_scale/trace_log.h"

namespace net_scale {

/// One simulated scale: listens on <network>.D, port 2000 + D, and serves
/// the connections one after the other, each to its end, answering its
/// requests in order from the scale's own records (or as `behaviour`
/// says). Used by one thread at a time: the thread that sets it up, then
/// the one that runs it.
class ScaleServer {
 public:
  ScaleServer(std::string network, int number, Behaviour behaviour, RecordStore store,
              std::shared_ptr<TraceLog> trace);
  ScaleServer(const ScaleServer&) = delete;
  ScaleServer& operator=(const ScaleServer&) = delete;

  int number() const { return number_; }
  std::string address() const;
  int port() const { return 2000 + number_; }

  /// Binds the scale's address and listens; false when it cannot.
  bool listen();
  /// Accepts and serves connections for ever; returns, after a message on
  /// stderr, only when waiting for a connection fails.
  void run();

 private:
  /// Serves one connection until the peer closes it or the behaviour ends it.
  void serve(platform::TcpSocket& peer);
  /// Answers request `number` of the connection; false when the connection
  /// ends with it.
  bool respond(platform::TcpSocket& peer, int number, std::string_view request);
  /// Sends `reply`, MS milliseconds late when it answers the request the
  /// behaviour names late.
  bool sendReply(platform::TcpSocket& peer, const std::string& reply);
  /// Sends filler bytes until a send fails (the peer closed).
  /// Sends `count` filler bytes (0: until the peer goes); false when the
  /// connection is to end.
  static bool flood(platform::TcpSocket& peer, std::size_t count);

  const std::string network_;  // the first three parts of the address
  const int number_;           // D: the scale's number, address and port
  const Behaviour behaviour_;
  RecordStore store_;
  std::shared_ptr<TraceLog> trace_;
  platform::TcpListener listener_;
  std::vector<char> buffer_;  // one request: what one receive returns
  int received_ = 0;          // requests over all connections
};

}  // namespace net_scale
