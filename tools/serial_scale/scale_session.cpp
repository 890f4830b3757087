/*
 * Plays the scale's end of a serial line. serve has the incoming bytes cut into frames, numbers
 * them from 1 within a session and passes each to answer, which sends either what the options lay
 * down for that number or what the protocol calls for. The protocol methods open sessions, hand
 * written lines to kept_ and step through records_ when the driver polls. They report the end of a
 * session through the over flag, on which serve has the kept records written and starts counting
 * again. Option parsing and the escaping of bytes are here too.
 */
#include "tools/serial_scale/scale_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/break_signal.h"
#include "platform/os_file.h"
#include "subdrivers/serial/skap/skap_protocol.h"

namespace scale_sim {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kCr = 0x0D;
// Stands for a pause in unescaped bytes: send sleeps instead of writing it, so \xFF in an option
// pauses just as \p does.
constexpr char kPause = static_cast<char>(0xFF);
// A driver that says nothing this long has left: its session is over.
constexpr int kSilenceMs = 10000;
// How often a wait looks whether a stop was asked for.
constexpr int kStopCheckMs = 200;

PluCodes pluCodesOf(Options::Protocol protocol) {
  return protocol == Options::Protocol::Lq30 ? kLq30Codes : kSkapCodes;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A frame number: one to nine figures, above 0.
bool parseNumber(std::string_view text, int& number) {
  // Nine figures reach 999999999 at most, which a 32-bit int holds, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number > 0;
}

bool parseNumbered(const std::string& text, std::map<int, std::string>& into) {
  std::size_t colon = text.find(':');
  int number = 0;
  if (colon == std::string::npos || !parseNumber(text.substr(0, colon), number)) return false;
  // Nothing after the colon stores an empty text, which answer still finds and sends as silence. A
  // later option for the same number replaces the earlier one.
  into[number] = unescape(text.substr(colon + 1));
  return true;
}

bool parseLong(const std::string& text, std::map<int, std::size_t>& into) {
  std::size_t colon = text.find(':');
  int number = 0;
  int count = 0;
  if (colon == std::string::npos || !parseNumber(text.substr(0, colon), number) ||
      !parseNumber(std::string_view(text).substr(colon + 1), count)) {
    return false;
  }
  into[number] = static_cast<std::size_t>(count);
  return true;
}

std::string skapMessage(std::string_view text) {
  std::string bytes(1, kStx);
  bytes += text;
  bytes += kEtx;
  // The check character is asked for the text alone, without STX and ETX.
  bytes += serial::SkapProtocol::checkCharacter(text);
  return bytes;
}

}  // namespace

std::string unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and stands for itself.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes.push_back(text[i]);
      continue;
    }
    char code = text[++i];
    if (code == 'r') {
      bytes.push_back('\r');
    } else if (code == 'n') {
      bytes.push_back('\n');
    } else if (code == 'p') {
      bytes.push_back(kPause);
    } else if (code == 'x' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      // "\x15" gives 1 * 16 + 5 = 21; the two figures are then skipped.
      bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      // Any other character stands for itself: a doubled backslash gives one, and \x without two
      // hex figures gives "x".
      bytes.push_back(code);
    }
  }
  return bytes;
}

std::string escape(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xFF would otherwise reach snprintf as a negative
    // number and print more than two figures.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte < 0x20 || byte > 0x7E) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      text += code;
    } else {
      text.push_back(c);
    }
  }
  return text;
}

bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--once") {
      options.once = true;
      continue;
    }
    // Every option but --once needs a value, so an unknown name in last place ends here too, hence
    // the wording that fits both.
    if (i + 1 >= arguments.size()) {
      error = "unknown option or missing value: " + name;
      return false;
    }
    const std::string& value = arguments[++i];
    if (name == "--protocol" && (value == "lq30" || value == "skap")) {
      options.protocol = value == "lq30" ? Options::Protocol::Lq30 : Options::Protocol::Skap;
    } else if (name == "--link") {
      options.link = value;
    } else if (name == "--received") {
      options.receivedFile = value;
    } else if (name == "--records") {
      options.recordsFile = value;
    } else if (name == "--trace") {
      options.traceFile = value;
    } else if (!((name == "--reply" && parseNumbered(value, options.replies)) ||
                 (name == "--before" && parseNumbered(value, options.before)) ||
                 (name == "--long" && parseLong(value, options.longFrames)) ||
                 (name == "--flood" && parseNumber(value, options.floodAt)) ||
                 (name == "--hangup" && parseNumber(value, options.hangupAt)))) {
      // Unknown names, numbers that do not parse and a --protocol value other than the two known
      // ones all end here.
      error = "unknown option or bad value: ";
      error += name;
      error += " ";
      error += value;
      return false;
    }
  }
  if (options.link.empty()) error = "--link is required";
  // Nothing here clears error, so the caller must pass it empty for a good command line to count
  // as one.
  return error.empty();
}

ScaleSession::ScaleSession(const Options& options, platform::PseudoTerminal& line,
                           std::ostream& complaints)
    : options_(options),
      line_(line),
      kept_(pluCodesOf(options.protocol), options.recordsFile, complaints) {}

// Writes the bytes in runs between pauses: "\x13\r\p" goes out as two bytes, followed by 300 ms of
// silence before the next write.
void ScaleSession::send(const std::string& bytes) {
  std::string run;
  for (char c : bytes) {
    if (c != kPause) {
      run.push_back(c);
      continue;
    }
    line_.write(run);
    run.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  if (!run.empty()) line_.write(run);
}

void ScaleSession::append(const std::string& file, const std::string& line) const {
  if (file.empty()) return;
  platform::OsFile output;
  if (output.open(file, platform::OpenMode::AppendBinary)) output.write(line + "\n");
}

// Takes the oldest whole frame from pending_ and leaves any bytes after it for the next call,
// since one read may bring several frames or part of one.
bool ScaleSession::nextFrame(std::string& frame) {
  bool lq30 = options_.protocol == Options::Protocol::Lq30;
  for (;;) {
    std::size_t end = std::string::npos;
    if (!pending_.empty()) {
      if (pending_[0] == kStx) {
        // A block ends with ETX and, for LQ30, CR; for SKAP, the check character.
        std::size_t etx = pending_.find(kEtx);
        // The byte after ETX must have come as well: with ETX at index 9 the frame is 11 bytes
        // long.
        if (etx != std::string::npos && etx + 1 < pending_.size()) end = etx + 2;
      } else if (!lq30 && pending_[0] == kEot) {
        end = 1;
      } else if (lq30) {
        std::size_t cr = pending_.find(kCr);
        if (cr != std::string::npos) end = cr + 1;
      } else {
        pending_.erase(0, 1);  // a byte no SKAP frame begins with
        continue;
      }
    }
    if (end != std::string::npos) {
      frame = pending_.substr(0, end);
      pending_.erase(0, end);
      return true;
    }
    if (!waitForBytes()) return false;
  }
}

// Makes at most 10000 / 200 = 50 looks. False means either a stop or a long silence; serve asks
// breakRequested again to tell them apart.
bool ScaleSession::waitForBytes() {
  // A stop that comes just before a wait begins is seen at the next look.
  for (int waited = 0; waited < kSilenceMs; waited += kStopCheckMs) {
    if (platform::breakRequested()) return false;
    if (line_.read(512, pending_, kStopCheckMs)) return true;
  }
  return false;
}

void ScaleSession::openSession(bool polling) {
  // Comes before answerTo, so that the records handed out include what a person changed in the
  // file since the last session.
  kept_.beginSession();
  polling_ = polling;
  // Until a request chooses, every record: a request answered otherwise
  // (--reply) is not taken, and the driver's asking again gets them.
  records_ = kept_.answerTo("");
  chosen_ = false;
  nextRecord_ = 0;
}

void ScaleSession::chooseRecords(const std::string& request) {
  if (chosen_) return;  // a request sent again gets the same records
  records_ = kept_.answerTo(request);
  chosen_ = true;
}

// Does not move nextRecord_ on; only the driver's acceptance does, so asking again gets the same
// record.
std::string ScaleSession::recordOrEnd() {
  bool lq30 = options_.protocol == Options::Protocol::Lq30;
  if (nextRecord_ >= records_.size()) return lq30 ? std::string{kEot, kCr} : std::string(1, kEot);
  return frameOf(records_[nextRecord_]);
}

std::string ScaleSession::frameOf(std::string_view text) {
  if (options_.protocol == Options::Protocol::Skap) return skapMessage(text);
  char number[8];
  // The remainder keeps the number to five figures. It counts frames rather than records, so a
  // record sent again carries a new number.
  std::snprintf(number, sizeof number, "%05d", sequence_++ % 100000);
  return std::string(1, kStx) + "BA" + number + std::string(text) + kEtx + kCr;
}

void ScaleSession::flood() {
  const std::string letters(512, 'A');
  // Goes on until a write fails.
  while (line_.write(letters)) {
  }
}

std::string ScaleSession::answerLq30(const std::string& frame, bool& over) {
  std::string ack{kAck, kCr};
  // The opening is EOT, two characters, ENQ and CR. "BA" opens a polling session, any other pair a
  // selecting one.
  if (frame.size() == 5 && frame[0] == kEot && frame[3] == kEnq) {
    openSession(frame.substr(1, 2) == "BA");
    sequence_ = 0;
    return ack;
  }
  if (frame == std::string{kEot, kCr}) {
    over = true;
    return {};
  }
  // An ACK accepts the record last sent. With three records, the first two ACKs get records 2 and
  // 3; the third makes nextRecord_ 3, gets the end mark and closes the session.
  if (frame == ack && polling_) {
    ++nextRecord_;
    over = nextRecord_ >= records_.size();
    return recordOrEnd();
  }
  if (frame.size() >= 10 && frame[0] == kStx) {
    // STX, two letters and five figures take 8 bytes, ETX and CR two more: a frame of 10 bytes
    // holds empty data.
    std::string data = frame.substr(8, frame.size() - 10);
    if (!polling_) {
      append(options_.receivedFile, data);
      kept_.take(data);
      return ack;
    }
    chooseRecords(data);
    // With no record to send, the answer is already the end mark, so no ACK will follow to close
    // the session.
    over = records_.empty();
    return recordOrEnd();  // the request, or a repeated one
  }
  return {};
}

std::string ScaleSession::answerSkap(const std::string& frame, bool& over) {
  if (frame == std::string(1, kEot)) {
    over = true;
    return {};
  }
  if (frame.size() < 3 || frame[0] != kStx) return {};
  // Takes off STX in front and ETX with the check character behind, hence at least 3 bytes.
  std::string text = frame.substr(1, frame.size() - 3);
  std::string accepted = skapMessage("E000");
  if (text == "!01" || text == "$01") {
    // An opening is heeded in mid-session too; beginSession then ends the session before it.
    openSession(text == "$01");
    return accepted;
  }
  if (!polling_) {
    append(options_.receivedFile, text);
    kept_.take(text);
    return accepted;
  }
  // From the driver, "E000" accepts the record and moves on. "E014" and "E013" fall through to the
  // same record again, and any other text is the request.
  if (text == "E000") {
    ++nextRecord_;
    over = nextRecord_ >= records_.size();
  } else if (text != "E014" && text != "E013") {
    chooseRecords(text);
    over = records_.empty();  // the request: the first record, or the end at once
  }
  return recordOrEnd();
}

// False ends the program. When several options name one frame, flood goes before reply, reply
// before long, and long before the usual answer.
bool ScaleSession::answer(int number, const std::string& frame, bool& over) {
  if (number == options_.floodAt) {
    flood();
    return false;
  }
  auto reply = options_.replies.find(number);
  auto longFrame = options_.longFrames.find(number);
  if (reply != options_.replies.end()) {
    // The protocol methods are passed by, so the frame changes nothing. With --reply '2:\x15\r'
    // the block is refused as frame 2 and taken when it comes again as frame 3.
    send(reply->second);
  } else if (longFrame != options_.longFrames.end()) {
    send(frameOf(std::string(longFrame->second, 'A')));
  } else {
    auto early = options_.before.find(number);
    if (early != options_.before.end()) send(early->second);
    send(options_.protocol == Options::Protocol::Lq30 ? answerLq30(frame, over)
                                                      : answerSkap(frame, over));
  }
  // Looked at only after sending, so the driver is still answered before the line goes.
  return number != options_.hangupAt;
}

void ScaleSession::run() {
  serve();
  kept_.endSession();  // what a session broken off by the end took stays kept
}

void ScaleSession::serve() {
  for (int number = 1;; ++number) {
    std::string frame;
    if (!nextFrame(frame)) {
      if (platform::breakRequested()) return;
      // Does nothing when no PLU line was taken, so an idle line does not rewrite the file at each
      // silence.
      kept_.endSession();
      // The loop's own step makes this 1 for the next frame.
      number = 0;  // a long silence: the next frame begins a session
      continue;
    }
    append(options_.traceFile, escape(frame));
    bool over = false;
    if (!answer(number, frame, over)) return;
    if (over) {
      // The answer has gone out by now, so the driver does not wait for the file to be written.
      kept_.endSession();
      // The driver still has to read the last answer: the line stays up a moment.
      if (options_.once) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return;
      }
      number = 0;
    }
  }
}

}  // namespace scale_sim
