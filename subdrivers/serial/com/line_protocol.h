#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "subdrivers/serial/com/program_traits.h"
#include "subdrivers/serial/com/serial_log.h"

namespace serial {

/// The outcome of one receive.
enum class ReceiveStatus { Received, InvalidFrame, EndOfTransmission, TimeOut, Break };

/// The reply handlers a handler table can name.
enum class Handler {
  None,  ///< an empty cell
  SendNext,
  End,
  Finish,
  Retransmit,
  Unexpected,
  LineError,
  Store,
  Wait,
  Ignore,
  PollAgain,
  Rerequest,
};

/// One cell of a handler table: the handler and the result it uses when it
/// ends the session.
struct HandlerCell {
  Handler handler = Handler::None;
  int value = 0;
};

/// A frame to send: its bytes and the text traced for it (none: not traced).
struct Frame {
  std::string bytes;
  std::optional<std::string> trace;
};

/// The cell of `replyClass` in `mode` (0 selecting, else polling or
/// reading) of a handler table with one row per reply class; an empty cell
/// for a class the table does not have.
template <std::size_t Rows>
HandlerCell tableCell(const std::array<std::array<HandlerCell, 2>, Rows>& table, int replyClass,
                      int mode) {
  if (replyClass < 0 || replyClass >= static_cast<int>(Rows)) return {};
  return table[static_cast<std::size_t>(replyClass)][mode == 0 ? 0 : 1];
}

class Session;

/// What a serial program adds to the shared layer: its traits, its mode
/// table, how its frames end, are parsed and classed, its handler table,
/// its frames and its opening of the exchange.
class LineProtocol {
 public:
  virtual ~LineProtocol() = default;

  virtual const ProgramTraits& traits() const = 0;
  /// 0 selecting, 1 polling or reading, or nothing for a code that the
  /// mode table does not hold.
  virtual std::optional<int> modeOf(long code) const = 0;

  /// True when the bytes received so far end the way a frame ends.
  virtual bool frameEnds(std::string_view bytes) const = 0;
  /// Parses a received frame into its content.
  virtual ReceiveStatus parse(std::string_view bytes, std::string& content,
                              SerialLog& log) const = 0;
  /// The reply class of a receive.
  virtual int classOf(ReceiveStatus status, const std::string& content, SerialLog& log) const = 0;
  virtual HandlerCell cell(int replyClass, int mode) const = 0;
  /// The internal abort row, and the row of a time-out.
  virtual int abortClass() const = 0;
  virtual int timeOutClass() const = 0;

  /// The frame that sends `text` (a line, a request, an acknowledgement) as
  /// a new message or as a repetition of the last one; nothing when the
  /// text is too long to send.
  virtual std::optional<Frame> messageFrame(std::string_view text, bool repetition) = 0;
  /// The end-of-transmission signal.
  virtual Frame endFrame() const = 0;
  /// The acknowledgement of a stored record, and the text kept as the last
  /// message for it.
  virtual Frame acknowledgementFrame() = 0;
  virtual std::string acknowledgementText() const = 0;
  /// The requests to repeat after a time-out and after an invalid frame.
  virtual std::string pollAgainText() const { return {}; }
  virtual std::string rerequestText() const { return {}; }

  /// Opens the exchange; true when the session goes on with its dispatch loop.
  virtual bool open(Session& session) = 0;
};

}  // namespace serial
