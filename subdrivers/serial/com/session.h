#pragma once

#include <chrono>
#include <string>

#include "platform/serial_port.h"
#include "subdrivers/serial/com/line_protocol.h"
#include "subdrivers/serial/com/run_files.h"
#include "subdrivers/serial/com/serial_log.h"
#include "subdrivers/serial/com/settings_table.h"

namespace serial {

/// What the frame of a run shares with its session.
struct RunContext {
  const SettingsTable& settings;
  SerialLog& log;
  ProgressFile& progress;
  platform::SerialPort& port;
  std::string programDirectory;
  bool verbose = false;
  int result = 0;  ///< 0 OK, 1 some lines failed, 2 aborted; only ever raised

  void raise(int value) {
    if (value > result) result = value;
  }
  /// Console output, in verbose mode only.
  void print(std::string_view text) const;
  /// The path a file setting names, or the program directory + `fallback`.
  std::string path(std::string_view setting, std::string_view fallback) const;
};

/// One exchange with the scale: it opens the input and output files, lets
/// the protocol open the exchange, and hands each reply to the handler its
/// class and the mode name in the protocol's handler table.
class Session {
 public:
  Session(RunContext& run, LineProtocol& protocol) : run_(run), protocol_(protocol) {}

  /// Runs the session in `mode` (0 selecting, 1 polling or reading); the
  /// run's result.
  int run(int mode);

  // What a protocol's opening uses.
  int mode() const { return mode_; }
  RunContext& context() { return run_; }
  /// Receives one reply: its status and content.
  ReceiveStatus receive(std::string& content);
  /// Sends a frame, tracing it first unless it is not traced.
  bool send(const Frame& frame);
  /// Runs the handler of `cell` for a reply; true to go on.
  bool handle(const HandlerCell& cell, const std::string& reply);

 private:
  bool sendMessage(const std::string& text, bool repetition);
  bool sendNext(const HandlerCell& cell);
  bool end(const HandlerCell& cell);
  bool retransmit();
  bool unexpected(const HandlerCell& cell, const std::string& reply);
  bool lineError(const HandlerCell& cell);
  bool store(const HandlerCell& cell, const std::string& reply);
  bool wait();
  bool repeatRequest(const HandlerCell& cell, const std::string& text, bool reportFailure);
  // The wait state's rule for a time-out: true when the reply is passed
  // over (the wait goes on), and `stop` when the wait ran out.
  bool waitPassesOver(int replyClass, bool& stop);

  RunContext& run_;
  LineProtocol& protocol_;
  InputFile input_;
  OutputFile output_;
  int mode_ = 0;
  int retries_ = 0;
  int records_ = 1;
  std::string lastMessage_;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point waitDeadline_;
};

}  // namespace serial
