/*
 * Works through the command lines of one scale over a TCP connection. run() takes the lines in
 * order, handleLine() turns each into request bytes, and exchange() sends them and reads the
 * replies. The Pass that comes back decides whether run() moves on, repeats the line or gives up
 * what is left. attempts_ is shared by run() and exchange(), so that unanswered requests add up
 * across repeats of a line. SessionShared is held by reference and has to outlive the session.
 */
#include "subdrivers/network/session_manager.h"

#include <cstdio>
#include <iostream>
#include <new>

#include "platform/break_signal.h"
#include "subdrivers/network/field_splitter.h"
#include "subdrivers/network/request.h"

namespace network {

namespace {

constexpr int kAttempts = 3;
constexpr unsigned char kAcknowledged = 0x06;
constexpr unsigned char kError = 0xE0;
constexpr unsigned char kNoRecord = 0xE2;
constexpr unsigned char kRefused = 0xE3;

std::string scaleLine(const char* code, int scale, const std::string& line) {
  return std::string(code) + "," + std::to_string(scale) + "," + line;
}

std::string hexByte(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string hexNumber(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", number);
  return text;
}

// Through unsigned char, because a plain char may be signed and 0xE0 would then compare as a
// negative number.
unsigned char first(const std::string& reply) { return static_cast<unsigned char>(reply[0]); }

const char* openingCode(platform::TcpSocket::Open opened) {
  switch (opened) {
    case platform::TcpSocket::Open::BadAddress:
      return "\"EN2\"";
    case platform::TcpSocket::Open::NoSocket:
      return "\"EN3\"";
    case platform::TcpSocket::Open::NotBound:
      return "\"EN4\"";
    default:
      return "\"EN5\"";
  }
}

}  // namespace

SessionManager::SessionManager(int scale, const ScaleEntry& entry, std::vector<std::string> lines,
                               const SessionShared& shared)
    : scale_(scale),
      entry_(entry),
      lines_(std::move(lines)),
      shared_(shared),
      directory_(shared.programDirectory + "protocol/" + entry.protocol1 + "_" + entry.protocol2 +
                 "/"),
      communicator_(shared.replyWaitMilliseconds) {}

bool SessionManager::start() {
  return thread_.start([this] {
    // Out of memory ends this session only; the others go on.
    try {
      run();
    } catch (const std::bad_alloc&) {
      std::cout << "Memory problem\n";
    }
  }) == 0;
}

void SessionManager::run() {
  if (!openConnection()) return;
  std::size_t next = 0;
  while (next < lines_.size()) {
    Pass pass = handleLine(lines_[next]);
    // The line in hand is given up too: it has no closing result yet, even if a file read has
    // already put some of its records in the output.
    if (pass == Pass::GaveUp) {
      log("\"EN9\"," + std::to_string(scale_));
      giveUpFrom(next);
      break;
    }
    if (pass == Pass::Interrupted) {
      std::cout << "Ctrl Break\n";
      giveUpFrom(next);
      break;
    }
    if (pass == Pass::ConnectionLost) {
      giveUpFrom(next);
      break;
    }
    if (pass == Pass::Abandoned) {  // this line has its result line already
      shared_.progress.countOne();
      giveUpFrom(next + 1);
      break;
    }
    // A pass that got no reply counts a step as well, so a scale that
    // needs retries can bring the progress to 100 before its last line.
    shared_.progress.countOne();
    // A Retry leaves next and attempts_ alone, so the same line is built again and its third
    // silent request is recognised.
    if (pass == Pass::Handled) {
      ++next;
      attempts_ = 0;
    }
    if (platform::breakRequested() && next < lines_.size()) {
      std::cout << "Ctrl Break\n";
      giveUpFrom(next);
      break;
    }
  }
  communicator_.close();
  if (shared_.debug) log(std::to_string(scale_) + ",\"Communication port closed\"");
}

bool SessionManager::openConnection() {
  platform::TcpSocket::Open opened = communicator_.open(entry_);
  if (opened == platform::TcpSocket::Open::Connected) {
    if (shared_.debug) log(std::to_string(scale_) + ",\"Successfully opened connection.\"");
    return true;
  }
  const char* code = openingCode(opened);
  log(std::string(code) + "," + std::to_string(scale_));
  // With every line given the code and counted here, run() can return at once. Two lines make
  // three log entries, the first for the scale itself.
  for (const std::string& line : lines_) {
    log(scaleLine(code, scale_, line));
    shared_.progress.countOne();
  }
  return false;
}

bool SessionManager::reconnect() {
  communicator_.close();
  platform::TcpSocket::Open opened = communicator_.open(entry_);
  if (opened == platform::TcpSocket::Open::Connected) return true;
  log(std::string(openingCode(opened)) + "," + std::to_string(scale_));
  return false;
}

SessionManager::Pass SessionManager::handleLine(const std::string& line) {
  std::vector<std::string> fields;
  std::optional<int> file;
  if (!splitFields(line, fields) || !(file = definitionFileNumber(fields))) {
    log(scaleLine("\"EP5\"", scale_, line));
    return Pass::Handled;
  }
  file_ = hexNumber(*file);
  RecordContext context{scale_, line, directory_ + file_ + ".def", directory_ + "multiline.def"};
  RecordResult request = buildRequest(context, fields, *file);
  if (!request.ok) {
    log(std::move(request.error));
    return Pass::Handled;
  }
  return exchange(context, std::move(request.value));
}

SessionManager::Pass SessionManager::exchange(const RecordContext& context, std::string request) {
  const auto opcode = static_cast<unsigned char>(request[0]);
  // Set once a record has arrived. From then on a repeat stays in this loop, since a Retry would
  // rebuild the request from the line and put the records already read in the output twice.
  bool sequential = false;
  std::string reply;
  for (;;) {
    if (shared_.debug) logBytes("send bytes", request);
    if (!communicator_.send(request)) {
      log("\"EN8\"," + std::to_string(scale_));
      return Pass::Handled;
    }
    Communicator::Reply received = communicator_.receive(reply);
    if (received == Communicator::Reply::NoReply) {
      // The first and second silent requests each lead to a new connection; the third gives up
      // without opening another.
      if (++attempts_ == kAttempts) return Pass::GaveUp;
      // The reply may still come: it must find the old connection closed.
      if (!reconnect()) return Pass::ConnectionLost;
      // A read in progress asks again for the record after the last one;
      // any other request is built and sent again from its line.
      if (sequential) continue;
      return Pass::Retry;
    }
    // The limit is on silent requests in a row, so a long file read can lose more than three
    // replies in all and still finish.
    attempts_ = 0;
    if (shared_.debug) logBytes("received bytes", reply);
    if (received == Communicator::Reply::TooLong) {
      // The rest of that reply is still on its way: nothing more the scale
      // says on this connection can be told apart from it.
      const char* format =
          opcode == kDeleteAll || opcode == kDeleteOne ? ",unknown reply," : ",\"unknown reply\",";
      log(std::to_string(scale_) + format + context.line + " ");
      return Pass::Abandoned;
    }
    if (opcode == kWrite || opcode == kDeleteAll || opcode == kDeleteOne) {
      answerChange(context, reply, opcode == kWrite);
      return Pass::Handled;
    }
    // False covers the normal end of a file read (kNoRecord) as well as an error or a record that
    // cannot be decoded.
    if (!answerRead(context, reply) || opcode == kReadOne) return Pass::Handled;
    // Tested between records, or a break would wait for the end of the whole file.
    if (platform::breakRequested()) return Pass::Interrupted;
    // The next record of the file follows the key of this one.
    sequential = true;
    // The key is the first four bytes of the record, filled up with zeros if fewer came. It
    // replaces all that follows the opcode and file bytes: after a record starting 00 00 00 07, F7
    // 25 00 00 00 00 becomes F7 25 00 00 00 07.
    std::string key = reply.substr(0, 4);
    key.resize(4, '\0');
    request.replace(2, std::string::npos, key);
  }
}

void SessionManager::answerChange(const RecordContext& context, const std::string& reply,
                                  bool write) {
  const std::string scale = std::to_string(scale_);
  // The length is tested first so that first() is not asked about an empty reply, which is logged
  // here as unknown.
  if (reply.size() != 1) {
    log(scale + (write ? ",\"unknown reply\"," : ",unknown reply,") + context.line + " ");
  } else if (first(reply) == kAcknowledged) {
    if (shared_.debug) log(scale + ",\"success\"," + context.line + " ");
  } else if (first(reply) == kError) {
    log(scaleLine("\"ES0\"", scale_, context.line) + " ");
  } else if (write && first(reply) == kRefused) {
    log(scaleLine("\"ES3\"", scale_, context.line) + " ");
  } else if (write || first(reply) != kNoRecord) {
    // Reached by kNoRecord for a write and by kRefused for a delete; a delete answered with
    // kNoRecord passes every branch and logs nothing.
    log(scale + ",\"Received unknown byte\"," + hexByte(first(reply)) + "," + context.line + " ");
  }
}

bool SessionManager::answerRead(const RecordContext& context, const std::string& reply) {
  if (!reply.empty() && first(reply) == kError) {
    log(scaleLine("\"ES0\"", scale_, context.line) + " ");
    return false;
  }
  if (!reply.empty() && first(reply) == kNoRecord) return false;
  // An empty reply (the scale closed the connection) is decoded as a record
  // without bytes: the definition then names what is missing ("EP3").
  try {
    RecordResult record = decodeRecord(context, reply);
    if (!record.ok) {
      log(std::move(record.error));
      return false;
    }
    shared_.output.push(std::to_string(scale_) + "," + file_ + "," + record.value);
    return true;
  } catch (const std::bad_alloc&) {
    // Caught here rather than in start(), so that only this line ends and the session goes on with
    // the next.
    std::cout << "Memory problem\n";
    shared_.output.push(std::to_string(scale_) + ",UNKNOWN RETURN CODE,-100");
    return false;
  }
}

// A firstLine equal to the number of lines does nothing, as when the last line was abandoned.
void SessionManager::giveUpFrom(std::size_t firstLine) {
  for (std::size_t i = firstLine; i < lines_.size(); ++i) {
    log(scaleLine("\"EN6\"", scale_, lines_[i]));
    shared_.progress.countOne();
  }
}

void SessionManager::logBytes(const char* what, const std::string& bytes) {
  std::string line = std::to_string(scale_) + ",\"" + what + "\",\"";
  line.reserve(line.size() + bytes.size() * 3 + 1);
  for (char byte : bytes) line += hexByte(static_cast<unsigned char>(byte)) + " ";
  line += "\"";
  log(std::move(line));
}

void SessionManager::log(std::string line) { shared_.log.push(std::move(line)); }

}  // namespace network
