#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_port.h"
#include "tools/serial_scale/kept_records.h"

namespace scale_sim {

/// How the simulated scale behaves.
struct Options {
  enum class Protocol { Lq30, Skap };
  Protocol protocol = Protocol::Lq30;
  std::string link;          ///< made a link to the line's device, for comdef.dat
  std::string receivedFile;  ///< the lines a selecting run sent are appended here
  std::string recordsFile;   ///< the records the scale holds, one a line (KeptRecords)
  std::string traceFile;     ///< every frame received, escaped, one a line
  bool once = false;         ///< end after one session
  /// Frame n of a session (the opening is 1) is answered with these bytes
  /// instead, and not taken (a line is not stored, a record not passed).
  std::map<int, std::string> replies;
  /// These bytes go out before the usual answer to frame n, which is taken.
  std::map<int, std::string> before;
  /// Frame n is answered with one frame holding this many letters A.
  std::map<int, std::size_t> longFrames;
  int floodAt = 0;   ///< this frame is answered with letters A without end (0: none)
  int hangupAt = 0;  ///< after answering this frame the scale leaves the line (0: never)
};

/// Reads the command line (after the program name); false, with `error`
/// set, for anything it does not know.
bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

/// "\x02", "\r", "\n", "\\" and "\p" (a pause of 300 ms, in replies) in a
/// command-line text, turned into bytes; "\p" becomes the byte 0xFF marker.
std::string unescape(std::string_view text);
/// Bytes in a form fit for a line of text: control characters and bytes
/// above 126 as \xHH, a backslash as \\.
std::string escape(std::string_view bytes);

/// Plays the scale on the master side of `line` until a session ended
/// (with `once`), the scale left the line (`hangupAt`, `floodAt`), or a
/// stop was asked for (platform::breakRequested). The scale holds the
/// records of `recordsFile` and the PLUs that selecting runs write or
/// delete, and gives them to polling and reading runs (KeptRecords); a
/// session's PLUs are kept when it ends, is given up, or the scale stops.
class ScaleSession {
 public:
  ScaleSession(const Options& options, platform::PseudoTerminal& line, std::ostream& complaints);
  void run();

 private:
  // Answers frame after frame until the scale is to end.
  void serve();
  // Takes the next complete frame the driver sent; false when the line
  // stays silent for a long while (the wait then starts again) or a stop
  // was asked for.
  bool nextFrame(std::string& frame);
  // Waits for bytes of the driver; false after a long silence or at a stop.
  bool waitForBytes();
  // A session opens: a polling (or reading) one, or a selecting one.
  void openSession(bool polling);
  // The records for the session's request, chosen by the first one.
  void chooseRecords(const std::string& request);
  // The usual answer to a frame; `over` when the session ends with it.
  std::string answerLq30(const std::string& frame, bool& over);
  std::string answerSkap(const std::string& frame, bool& over);
  std::string recordOrEnd();
  // Answers frame `number` as the options say; false when the scale is to
  // leave the line.
  bool answer(int number, const std::string& frame, bool& over);
  // The frame that carries `text` in this protocol.
  std::string frameOf(std::string_view text);
  // Sends letters A until the line takes no more.
  void flood();
  void send(const std::string& bytes);
  void append(const std::string& file, const std::string& line) const;

  const Options& options_;
  platform::PseudoTerminal& line_;
  std::string pending_;
  KeptRecords kept_;
  bool polling_ = false;
  bool chosen_ = false;               // a request chose the session's records
  std::vector<std::string> records_;  // the records the polling session gives
  std::size_t nextRecord_ = 0;
  int sequence_ = 0;
};

}  // namespace scale_sim
