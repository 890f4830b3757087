/*
 * Exchanges one request and one reply at a time over a socket: send first empties what is waiting,
 * then receive collects the pieces that follow.
 */
#include "subdrivers/network/communicator.h"

namespace network {

platform::TcpSocket::Open Communicator::open(const ScaleEntry& scale) {
  return socket_.connectTo(scale.address, scale.port, kConnectMilliseconds);
}

bool Communicator::send(std::string_view request) {
  char piece[kPiece];
  while (socket_.receive(piece, kPiece, 0) > 0) {
  }
  return socket_.sendAll(request);
}

Communicator::Reply Communicator::receive(std::string& reply) {
  reply.clear();
  char piece[kPiece];
  long got = socket_.receive(piece, kPiece, replyWait_);
  if (got < 0) return Reply::NoReply;
  while (got > 0) {
    reply.append(piece, static_cast<std::size_t>(got));
    if (reply.size() > kLongestReply) return Reply::TooLong;
    // Only a full piece says that more may follow.
    if (static_cast<std::size_t>(got) < kPiece) break;
    // Silence after a full piece ends the reply rather than failing it: 512 bytes and then nothing
    // still count as Received.
    got = socket_.receive(piece, kPiece, replyWait_);
  }
  return Reply::Received;
}

}  // namespace network
