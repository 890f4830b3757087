/*
 * Runs one exchange with the scale as a loop driven by the protocol's table. receive() collects
 * and parses a reply, the protocol gives it a class, and the cell for that class and the mode
 * selects a handler whose return value says whether the loop goes on. The handlers share the last
 * message, the retry count and the wait deadline, and they report failure by raising the run's
 * result, which cannot fall again. run() opens both files before the protocol's opening and closes
 * them after the loop.
 */
#include "subdrivers/serial/com/session.h"

#include <iostream>

#include "platform/break_signal.h"

namespace serial {

namespace {

constexpr std::size_t kReceiveBuffer = 2000;
constexpr std::size_t kReadSize = 128;
constexpr std::size_t kLineCapacity = 1500;

}  // namespace

void RunContext::print(std::string_view text) const {
  if (verbose) std::cout << text << std::flush;
}

// A path from the settings is used as given; only the fallback is placed in the program directory.
// With "-i a.txt" the result is "a.txt", while the default may be "./lq/input.txt".
std::string RunContext::path(std::string_view setting, std::string_view fallback) const {
  std::optional<std::string> named = settings.word(setting);
  return named ? *named : programDirectory + std::string(fallback);
}

// Collects bytes until the protocol sees the end of a frame, the buffer is nearly full, or a read
// brings nothing. A break request takes precedence over a time-out and over anything received.
ReceiveStatus Session::receive(std::string& content) {
  content.clear();
  std::string buffer;
  bool timedOut = false;
  for (;;) {
    platform::SerialPort::Read read = run_.port.read(
        kReadSize, buffer, [this](std::string_view bytes) { return protocol_.frameEnds(bytes); });
    if (read == platform::SerialPort::Read::Bytes) {
      // Another read needs 128 free bytes of the 2000, so collecting stops once 1873 are held.
      // What has been gathered still goes to parse().
      if (kReceiveBuffer - buffer.size() < kReadSize) {
        run_.print("Error: Message too long for internal buffer\n");
        break;
      }
      if (protocol_.frameEnds(buffer)) break;
    } else if (read == platform::SerialPort::Read::Interrupted) {
      break;
    } else {
      // A failed read counts as one that brought nothing.
      timedOut = true;
      break;
    }
    if (platform::breakRequested()) break;
  }
  if (timedOut && !platform::breakRequested()) {
    run_.log.write(0, {}, "Timeout: Nothing received from scale", Direction::FromScale);
    return ReceiveStatus::TimeOut;
  }
  if (platform::breakRequested()) {
    run_.log.write(4);
    // The request is used up here; left standing, it would make the next receive() report a break
    // as well.
    platform::clearBreakRequest();
    return ReceiveStatus::Break;
  }
  ReceiveStatus status = protocol_.parse(buffer, content, run_.log);
  if (status != ReceiveStatus::InvalidFrame) {
    run_.log.write(0, {}, content, Direction::FromScale);
  }
  return status;
}

bool Session::send(const Frame& frame) {
  // Traced before the attempt, so the log also shows frames that could not be sent.
  if (frame.trace) run_.log.write(0, {}, *frame.trace, Direction::ToScale);
  return run_.port.isOpen() && run_.port.write(frame.bytes);
}

bool Session::sendMessage(const std::string& text, bool repetition) {
  // No frame means the text does not fit the protocol; callers treat that like a failed send.
  std::optional<Frame> frame = protocol_.messageFrame(text, repetition);
  if (!frame) {
    run_.print("SerialCom: Provided message for sending to device too big.\n");
    return false;
  }
  return send(*frame);
}

int Session::run(int mode) {
  mode_ = mode;
  // The output file is created first, so a missing input file still leaves an empty output file
  // behind.
  if (!output_.create(run_.path("OUTPUTFILE", "output.txt"))) {
    run_.log.write(1, run_.path("OUTPUTFILE", "output.txt"));
    run_.raise(2);
    return run_.result;
  }
  if (!input_.open(run_.path("INPUTFILE", "input.txt"))) {
    run_.log.write(1, run_.path("INPUTFILE", "input.txt"));
    run_.raise(2);
    output_.close();
    return run_.result;
  }
  // In mode 0 progress follows the input as a percentage; store() reports a bare count of records
  // instead.
  if (mode == 0) {
    input_.reportProgress([this](int percent) { run_.progress.write(percent, true); });
  }
  // When the opening fails the loop is skipped, but the files are still closed below.
  if (protocol_.open(*this)) {
    for (;;) {
      std::string reply;
      ReceiveStatus status = receive(reply);
      int replyClass = protocol_.classOf(status, reply, run_.log);
      bool stop = false;
      // Checked before the table, so that a time-out during a wait does not reach the handler for
      // time-outs. A wait that has run out ends the loop without an end frame.
      if (waitPassesOver(replyClass, stop)) {
        if (stop) break;
        continue;
      }
      HandlerCell cell = protocol_.cell(replyClass, mode_);
      if (cell.handler == Handler::None) {
        run_.print("Internal exception: Not expected message \n");
        break;
      }
      if (!handle(cell, reply)) break;
    }
  }
  input_.close();
  // Late write errors surface at closing, so even an exchange that went well can still end with
  // result 2.
  if (!output_.close()) {
    run_.log.write(1, run_.path("OUTPUTFILE", "output.txt"));
    run_.raise(2);
  }
  return run_.result;
}

bool Session::waitPassesOver(int replyClass, bool& stop) {
  if (!waiting_ || replyClass != protocol_.timeOutClass()) return false;
  if (std::chrono::steady_clock::now() >= waitDeadline_) {
    waiting_ = false;
    run_.raise(2);
    stop = true;
  }
  return true;
}

bool Session::handle(const HandlerCell& cell, const std::string& reply) {
  // Any other handler ends the wait, and a further Wait reply starts its full time again.
  if (cell.handler != Handler::Wait) waiting_ = false;
  switch (cell.handler) {
    case Handler::SendNext:
      return sendNext(cell);
    case Handler::End:
      return end(cell);
    case Handler::Finish:
      run_.raise(cell.value);
      return false;
    case Handler::Retransmit:
      return retransmit();
    case Handler::Unexpected:
      return unexpected(cell, reply);
    case Handler::LineError:
      return lineError(cell);
    case Handler::Store:
      return store(cell, reply);
    case Handler::Wait:
      return wait();
    case Handler::Ignore:
      return true;
    case Handler::PollAgain:
      return repeatRequest(cell, protocol_.pollAgainText(), false);
    case Handler::Rerequest:
      return repeatRequest(cell, protocol_.rerequestText(), true);
    case Handler::None:
      break;
  }
  return false;
}

bool Session::sendNext(const HandlerCell& cell) {
  auto tooLong = [this] {
    run_.print("Internal Error: Line from inputfile does not fit into buffer\n");
  };
  // The line is read straight into lastMessage_, which is what retransmit() repeats and
  // lineError() logs. The end of the input is the normal way out and raises the result only by the
  // cell's value.
  if (!input_.next(kLineCapacity, lastMessage_, tooLong)) return end(cell);
  if (sendMessage(lastMessage_, false)) {
    retries_ = 0;
    return true;
  }
  run_.log.write(2);
  run_.raise(2);
  return end(cell);
}

// Whether the end frame could be sent is not checked, as the exchange stops either way.
bool Session::end(const HandlerCell& cell) {
  send(protocol_.endFrame());
  run_.raise(cell.value);
  return false;
}

bool Session::retransmit() {
  int abortValue = protocol_.cell(protocol_.abortClass(), mode_).value;
  // Counts before comparing: with a limit of 3, three repetitions are sent and the fourth request
  // gives up. A new line or a stored record that is acknowledged sets the count back to 0.
  if (++retries_ <= protocol_.traits().retryLimit) {
    if (sendMessage(lastMessage_, true)) return true;
    run_.log.write(2, {}, {}, Direction::ToScale);
    run_.raise(2);
    run_.raise(abortValue);
    return false;
  }
  retries_ = 0;
  run_.log.write(5, {}, lastMessage_, Direction::ToScale);
  send(protocol_.endFrame());
  run_.raise(abortValue);
  run_.raise(2);
  return false;
}

bool Session::unexpected(const HandlerCell& cell, const std::string& reply) {
  send(protocol_.endFrame());
  run_.log.write(10, {}, reply, Direction::FromScale);
  run_.raise(cell.value);
  return false;
}

// The refused line is logged and not repeated; the run continues with the next line and ends with
// at least result 1.
bool Session::lineError(const HandlerCell& cell) {
  run_.log.write(6, {}, lastMessage_, Direction::ToScale);
  run_.raise(1);
  return sendNext(cell);
}

bool Session::store(const HandlerCell& cell, const std::string& reply) {
  if (!output_.write(reply)) {
    // A record that cannot be kept (a full disk) fails the run, and the
    // scale, which is not acknowledged, does not take it for delivered.
    run_.log.write(1, run_.path("OUTPUTFILE", "output.txt"));
    run_.raise(2);
    send(protocol_.endFrame());
    return false;
  }
  // The count starts at 1, so the first stored record reports 1.
  run_.progress.write(records_++, false);
  // From here a request to retransmit repeats the acknowledgement. It is sent after the record has
  // been written, so the scale gets no acknowledgement for a record that was not kept.
  lastMessage_ = protocol_.acknowledgementText();
  if (send(protocol_.acknowledgementFrame())) {
    retries_ = 0;
    return true;
  }
  run_.log.write(2);
  run_.raise(2);
  return end(cell);
}

bool Session::wait() {
  waiting_ = true;
  int seconds =
      mode_ == 0 ? protocol_.traits().waitSecondsSelecting : protocol_.traits().waitSecondsPolling;
  // A steady clock keeps the deadline unaffected by changes to the system time.
  waitDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  return true;
}

// Shares the retry count with retransmit() but leaves lastMessage_ alone, so the text sent here
// does not replace the message to be repeated. When the limit is passed, the exchange ends with
// the cell's value and no log message.
bool Session::repeatRequest(const HandlerCell& cell, const std::string& text, bool reportFailure) {
  if (++retries_ > protocol_.traits().retryLimit) {
    retries_ = 0;
    return end(cell);
  }
  if (sendMessage(text, false)) return true;
  if (reportFailure) run_.print("communication error: Cannot send to scale\n");
  run_.log.write(2);
  run_.raise(2);
  return end(cell);
}

}  // namespace serial
