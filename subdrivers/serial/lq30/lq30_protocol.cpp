/*
 * Puts texts into numbered LQ30 frames and turns the bytes that come back into a content, a reply
 * class and finally a handler cell. Replies take the path frameEnds, parse, classOf, cell; the
 * last of these looks up a table with one row per class and one column per mode, 0 for selecting
 * and 1 for polling. The object carries two things from call to call, the mode and the number of
 * the last block. open stores the mode, which messageFrame then uses for the address, so frames
 * built before the first open carry the selecting address.
 */
#include "subdrivers/serial/lq30/lq30_protocol.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "subdrivers/serial/com/session.h"

namespace serial {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kCr = 0x0D,
               kSo = 0x0E, kSi = 0x0F, kDle = 0x10, kDc3 = 0x13, kNak = 0x15, kEtb = 0x17,
               kCan = 0x18;

constexpr std::size_t kLongestData = 1989;
constexpr int kOpeningAttempts = 10;

constexpr int kSelecting[] = {51, 55, 56, 58, 59, 60, 61, 62, 63, 66, 67, 68, 99};
constexpr int kPolling[] = {50, 52, 53, 57, 64, 65, 69, 97};

using H = Handler;
// Rows by reply class: selecting mode, polling mode.
constexpr std::array<std::array<HandlerCell, 2>, 12> kHandlers = {{
    {{{H::SendNext, 0}, {H::Unexpected, 2}}},    // 0 ACK
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 1 NAK
    {{{H::Wait, 0}, {H::Wait, 0}}},              // 2 DC3: busy
    {{{H::End, 2}, {H::Unexpected, 2}}},         // 3 CAN
    {{{H::LineError, 1}, {H::Unexpected, 2}}},   // 4 SO, invalid frame
    {{{H::End, 2}, {H::End, 2}}},                // 5 break
    {{{H::Finish, 2}, {H::Finish, 0}}},          // 6 EOT
    {{{H::Unexpected, 2}, {H::Store, 0}}},       // 7 record
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 8 time-out
    {{{H::End, 2}, {H::End, 2}}},                // 9 DLE
    {{{H::LineError, 2}, {H::LineError, 1}}},    // 10 SI
    {{{H::End, 2}, {H::End, 2}}},                // 11 internal abort
}};

const char* address(int mode) { return mode == 0 ? "ba" : "BA"; }

bool startsWith(const std::string& text, char first) {
  return text.size() >= 2 && text[0] == first && text[1] == kCr;
}

}  // namespace

const ProgramTraits& Lq30Protocol::traits() const {
  static const ProgramTraits kTraits = [] {
    ProgramTraits traits;
    traits.name = "lq30com";
    traits.protocolName = "LQ30";
    traits.version = "1.5";
    traits.date = "June 02, 2003";
    traits.message8 = "De selecting of polling procedure kan niet worden bepaald.";
    traits.namedControls = true;
    traits.timeouts = {100, 15, 800};
    traits.retryLimit = 3;
    return traits;
  }();
  return kTraits;
}

std::optional<int> Lq30Protocol::modeOf(long code) const {
  if (std::find(std::begin(kSelecting), std::end(kSelecting), code) != std::end(kSelecting)) {
    return 0;
  }
  if (std::find(std::begin(kPolling), std::end(kPolling), code) != std::end(kPolling)) return 1;
  return std::nullopt;
}

bool Lq30Protocol::frameEnds(std::string_view bytes) const {
  if (bytes.empty()) return false;
  char last = bytes.back();
  // CR ends a frame even when alone, whereas ETX or ETB needs a byte before it.
  return last == kCr || (bytes.size() > 1 && (last == kEtx || last == kEtb));
}

ReceiveStatus Lq30Protocol::parse(std::string_view bytes, std::string& content,
                                  SerialLog& log) const {
  // A busy signal in front of the real answer is dropped, so DC3 CR ACK CR is read as the ACK; a
  // DC3 CR that came alone has size 2 and stays.
  if (bytes.size() > 2 && bytes[0] == kDc3 && bytes[1] == kCr) bytes.remove_prefix(2);
  // Stands before the two-byte case, which would otherwise report EOT CR as an ordinary reply.
  if (bytes.size() >= 2 && bytes[0] == kEot && bytes[1] == kCr) {
    content.assign("\x04\r");
    return ReceiveStatus::EndOfTransmission;
  }
  if (bytes.size() == 2) {
    content.assign(bytes);
    return ReceiveStatus::Received;
  }
  std::size_t size = bytes.size();
  if (size >= 11 && bytes[0] == kStx && (bytes[size - 2] == kEtx || bytes[size - 2] == kEtb)) {
    // Eight bytes go before the data: STX, two of address, five of number. The 13-byte frame STX
    // BA00007REC ETX CR thus gives substr(8, 3), which is REC.
    content.assign(bytes.substr(8, size - 10));
    return ReceiveStatus::Received;
  }
  // Takes frames that end in CR without ETX or ETB; tried first, it would leave the ETX of a full
  // frame in the content.
  if (size >= 10 && bytes[0] == kStx && bytes[size - 1] == kCr) {
    content.assign(bytes.substr(8, size - 9));
    return ReceiveStatus::Received;
  }
  log.write(0, {}, "No STX, ETX nor CR", Direction::FromScale);
  return ReceiveStatus::InvalidFrame;
}

int Lq30Protocol::classOf(ReceiveStatus status, const std::string& content, SerialLog&) const {
  switch (status) {
    case ReceiveStatus::InvalidFrame:
      return 4;
    case ReceiveStatus::Break:
      return 5;
    case ReceiveStatus::EndOfTransmission:
      return 6;
    case ReceiveStatus::TimeOut:
      return 8;
    case ReceiveStatus::Received:
      break;
  }
  static constexpr std::pair<char, int> kControls[] = {{kAck, 0}, {kNak, 1}, {kDc3, 2}, {kCan, 3},
                                                       {kSo, 4},  {kEot, 6}, {kDle, 9}, {kSi, 10}};
  for (const auto& [control, replyClass] : kControls) {
    if (startsWith(content, control)) return replyClass;
  }
  return 7;
}

HandlerCell Lq30Protocol::cell(int replyClass, int mode) const {
  return tableCell(kHandlers, replyClass, mode);
}

std::optional<Frame> Lq30Protocol::messageFrame(std::string_view text, bool repetition) {
  // Refused before the count moves on, so a text that is too long uses up no block number.
  if (text.size() > kLongestData) return std::nullopt;
  if (!repetition) ++sequence_;
  char number[8];
  // The count starts at -1, so the first block is 00000; after 99999 the remainder starts again at
  // 00000.
  std::snprintf(number, sizeof number, "%05d", sequence_ < 0 ? 0 : sequence_ % 100000);
  std::string bytes(1, kStx);
  bytes += address(mode_);
  bytes += number;
  bytes += text;
  bytes += kEtx;
  bytes += kCr;
  return Frame{std::move(bytes), std::string(text)};
}

Frame Lq30Protocol::endFrame() const { return {"\x04\r", std::string("\x04\r")}; }

Frame Lq30Protocol::acknowledgementFrame() { return {"\x06\r", std::nullopt}; }

Frame Lq30Protocol::openingFrame(int mode) {
  std::string bytes(1, kEot);
  bytes += address(mode);
  bytes += kEnq;
  bytes += kCr;
  return {bytes, std::string(address(mode))};
}

bool Lq30Protocol::open(Session& session) {
  mode_ = session.mode();
  RunContext& run = session.context();
  HandlerCell abortCell = cell(abortClass(), mode_);
  // Silence or a failed send costs one of the ten attempts; any other reply but an ACK ends the
  // opening at once.
  for (int attempt = 0; attempt < kOpeningAttempts; ++attempt) {
    if (!session.send(openingFrame(mode_))) continue;
    std::string reply;
    int replyClass = classOf(session.receive(reply), reply, run.log);
    // The cell is made here because the table treats an ACK in polling mode as unexpected, while
    // at the opening it is the wanted answer in both modes.
    if (replyClass == 0) return session.handle({Handler::SendNext, abortCell.value}, reply);
    if (replyClass == timeOutClass()) continue;
    if (replyClass == 6) run.raise(abortCell.value);
    run.raise(2);
    return false;
  }
  run.log.write(2);
  run.raise(2);
  return false;
}

}  // namespace serial
