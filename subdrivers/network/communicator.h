#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/tcp_socket.h"
#include "subdrivers/network/run_input.h"

namespace network {

/// The TCP connection of a session to its scale. A request goes out with
/// one send; a reply has no length field, so it is read in pieces of 512
/// bytes until a shorter piece comes, a read is empty or the scale stays
/// silent for the wait.
///
/// Nothing tells one reply from another but the moment it comes, so a
/// reply is only ever taken for the request just sent: bytes that are
/// already waiting when a request is sent belong to an earlier request and
/// are dropped, and a request that got no reply in its wait is sent again
/// only on a new connection (the session reconnects), where its late reply
/// can never arrive.
class Communicator {
 public:
  static constexpr std::size_t kPiece = 512;
  /// A reply is never longer than a record a definition can describe; a
  /// scale that sends more is not followed further, so a stream that never
  /// ends cannot use up memory.
  static constexpr std::size_t kLongestReply = std::size_t{1} << 20;
  /// An address that does not answer at all gives up after this long.
  static constexpr long kConnectMilliseconds = 5000;

  explicit Communicator(long replyWaitMilliseconds) : replyWait_(replyWaitMilliseconds) {}

  platform::TcpSocket::Open open(const ScaleEntry& scale);
  /// Drops the bytes already waiting, then sends `request`.
  bool send(std::string_view request);

  enum class Reply { Received, NoReply, TooLong };
  /// Reads one reply into `reply` (emptied first). NoReply when nothing
  /// came within the wait or the wait failed; TooLong beyond kLongestReply.
  /// An empty read counts as an empty reply.
  Reply receive(std::string& reply);
  void close() { socket_.close(); }

 private:
  long replyWait_;
  platform::TcpSocket socket_;
};

}  // namespace network
