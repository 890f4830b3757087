/*
 * Runs one simulated scale over TCP, one connection at a time. run() accepts a peer and serve()
 * reads from it, treating what each receive returns as one request; respond() then chooses between
 * a fault, a fixed reply and the store's answer. A false result from respond() or the senders ends
 * the connection, not the server. Records and the total request count carry over from one
 * connection to the next.
 */
#include "tools/net_scale/scale_server.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>
#include <utility>

namespace net_scale {

namespace {

constexpr std::size_t kRequestBuffer = std::size_t{64} * 1024;
constexpr int kBacklog = 16;
constexpr char kFiller = static_cast<char>(0xAA);

}  // namespace

ScaleServer::ScaleServer(std::string network, int number, Behaviour behaviour, RecordStore store,
                         std::shared_ptr<TraceLog> trace)
    : network_(std::move(network)),
      number_(number),
      behaviour_(std::move(behaviour)),
      store_(std::move(store)),
      trace_(std::move(trace)),
      buffer_(kRequestBuffer) {}

std::string ScaleServer::address() const { return network_ + "." + std::to_string(number_); }

bool ScaleServer::listen() { return listener_.listenOn(address(), port(), kBacklog); }

void ScaleServer::run() {
  for (;;) {
    if (listener_.waitForConnection() != platform::TcpListener::WaitResult::Connection) {
      std::cerr << "netscale: scale " << number_ << " stopped listening\n";
      return;
    }
    platform::TcpSocket peer = listener_.accept();
    if (peer.isOpen()) serve(peer);
  }
}

void ScaleServer::serve(platform::TcpSocket& peer) {
  trace_->event(number_, "open");
  for (int number = 1;; ++number) {
    long got = peer.receive(buffer_.data(), buffer_.size());
    if (got <= 0) break;
    // This view points into buffer_, so it is good only until the next receive.
    std::string_view request(buffer_.data(), static_cast<std::size_t>(got));
    trace_->bytes(number_, '>', request);
    // Counted before respond(), so the first request is 1 when compared with lateAt, and a lateAt
    // of 0 never matches.
    ++received_;
    if (!respond(peer, number, request)) break;
  }
  peer.close();
  trace_->event(number_, "closed");
}

bool ScaleServer::respond(platform::TcpSocket& peer, int number, std::string_view request) {
  // The order of these tests sets which fault wins: silent hides all others, and a drop goes
  // before a flood. Requests caught here, or given a fixed reply, never reach the store and change
  // no records.
  if (behaviour_.silent) return true;
  if (number == behaviour_.dropAt) return false;
  if (number == behaviour_.floodAt) return flood(peer, behaviour_.floodBytes);
  auto replaced = behaviour_.replies.find(number);
  std::string reply =
      replaced != behaviour_.replies.end() ? replaced->second : store_.answer(request);
  if (reply.empty()) return true;  // a reply of no bytes: the driver waits in vain
  if (number != behaviour_.cutAt && number != behaviour_.pauseAt) return sendReply(peer, reply);
  trace_->bytes(number_, '<', reply);
  std::string_view whole(reply);
  // A reply of five bytes goes out as two, then three. The store has already carried out the
  // request, even if the connection is cut here. When cut and pause name the same request, the cut
  // wins.
  if (!peer.sendAll(whole.substr(0, whole.size() / 2)) || number == behaviour_.cutAt) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(behaviour_.pauseMilliseconds));
  return peer.sendAll(whole.substr(whole.size() / 2));
}

bool ScaleServer::sendReply(platform::TcpSocket& peer, const std::string& reply) {
  if (received_ == behaviour_.lateAt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(behaviour_.lateMilliseconds));
  }
  // The trace line goes first: a test reading the trace after the driver saw
  // the reply finds it there.
  trace_->bytes(number_, '<', reply);
  return peer.sendAll(reply);
}

bool ScaleServer::flood(platform::TcpSocket& peer, std::size_t count) {
  const std::string filler(kRequestBuffer, kFiller);
  if (count == 0) {
    while (peer.sendAll(filler)) {
    }
    return false;
  }
  // A count of 150000 goes out as 65536, 65536 and 18928 bytes; the connection then stays open for
  // the next request.
  for (std::size_t left = count; left > 0;) {
    std::size_t piece = std::min(left, filler.size());
    if (!peer.sendAll(std::string_view(filler).substr(0, piece))) return false;
    left -= piece;
  }
  return true;
}

}  // namespace net_scale
