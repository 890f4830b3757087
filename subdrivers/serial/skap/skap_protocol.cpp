/*
 * Wraps texts for SKAP scales and decides what each reply leads to. Incoming bytes go through
 * frameEnds, parse with its check character, classOf and then cell, whose table has one row per
 * class and one column per mode, 0 for selecting and 1 for reading. The class numbers tie these
 * together: the code list, the status switch, the abort and time-out classes and the order of the
 * table rows have to change together. The object holds no state of its own, so a repeated text
 * gives the same bytes as the first time.
 */
#include "subdrivers/serial/skap/skap_protocol.h"

#include <array>

#include "subdrivers/serial/com/session.h"

namespace serial {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04;
constexpr std::size_t kLongestText = 1996;

// Both ends belong to the range, so a single code is written twice, as in {620, 620}.
struct CodeRange {
  long first, last;
};
constexpr CodeRange kSelecting[] = {{101, 142},   {600, 613},  {620, 620}, {627, 627},
                                    {633, 644},   {700, 712},  {790, 790}, {1001, 1012},
                                    {1015, 1015}, {1601, 1642}};
constexpr CodeRange kReading[] = {{200, 244}, {300, 312}, {390, 390},
                                  {400, 412}, {900, 901}, {910, 911}};

// The reply codes recognised by their first four characters, with their classes.
constexpr std::pair<const char*, int> kCodes[] = {
    {"E001", 1},  {"E002", 2},  {"E003", 3},  {"E010", 4},  {"E011", 5},
    {"E014", 6},  {"E020", 7},  {"E021", 8},  {"E022", 9},  {"E023", 10},
    {"E024", 11}, {"E025", 12}, {"E040", 13}, {"E041", 14}, {"E100", 15},
    {"E050", 16}, {"E051", 17}, {"E999", 21}, {"E013", 23},
};
// Has to equal the class of E040 in kCodes, as classOf uses it to pick the one code it logs.
constexpr int kMemoryFull = 13;

using H = Handler;
// Rows by reply class: selecting mode, reading mode.
constexpr std::array<std::array<HandlerCell, 2>, 25> kHandlers = {{
    {{{H::SendNext, 0}, {H::SendNext, 2}}},      // 0 E000
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 1 E001
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 2 E002
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 3 E003
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 4 E010
    {{{H::End, 2}, {H::End, 2}}},                // 5 E011
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 6 E014
    {{{H::LineError, 1}, {H::End, 2}}},          // 7 E020
    {{{H::LineError, 1}, {H::End, 2}}},          // 8 E021
    {{{H::LineError, 1}, {H::End, 2}}},          // 9 E022
    {{{H::Ignore, 0}, {H::Ignore, 0}}},          // 10 E023
    {{{H::LineError, 1}, {H::Unexpected, 2}}},   // 11 E024
    {{{H::LineError, 1}, {H::Unexpected, 2}}},   // 12 E025
    {{{H::End, 2}, {H::Unexpected, 2}}},         // 13 E040: memory full
    {{{H::LineError, 1}, {H::End, 2}}},          // 14 E041
    {{{H::Ignore, 0}, {H::Ignore, 0}}},          // 15 E100
    {{{H::LineError, 1}, {H::LineError, 1}}},    // 16 E050
    {{{H::LineError, 1}, {H::LineError, 1}}},    // 17 E051
    {{{H::End, 2}, {H::End, 2}}},                // 18 break
    {{{H::Retransmit, 2}, {H::PollAgain, 2}}},   // 19 time-out
    {{{H::Retransmit, 2}, {H::Rerequest, 2}}},   // 20 invalid frame
    {{{H::End, 2}, {H::Finish, 0}}},             // 21 E999, EOT
    {{{H::Unexpected, 2}, {H::Store, 0}}},       // 22 record
    {{{H::Retransmit, 2}, {H::Retransmit, 2}}},  // 23 E013
    {{{H::End, 2}, {H::End, 2}}},                // 24 internal abort
}};

bool inRanges(long code, const CodeRange* begin, const CodeRange* end) {
  for (const CodeRange* range = begin; range != end; ++range) {
    if (code >= range->first && code <= range->last) return true;
  }
  return false;
}

}  // namespace

const ProgramTraits& SkapProtocol::traits() const {
  static const ProgramTraits kTraits = [] {
    ProgramTraits traits;
    traits.name = "skapcom";
    traits.protocolName = "SKAP";
    traits.version = "1.2";
    traits.date = "May 15, 2003";
    traits.message8 = "De selecting of reading procedure kan niet worden bepaald.";
    traits.namedControls = false;
    traits.fastestLine = true;
    traits.filesRequired = true;
    traits.timeouts = {10, 31, 32};
    traits.retryLimit = 4;
    return traits;
  }();
  return kTraits;
}

std::optional<int> SkapProtocol::modeOf(long code) const {
  // The two lists do not overlap, so the order of the tests does not matter; a code in a gap, such
  // as 614, has no mode.
  if (inRanges(code, std::begin(kSelecting), std::end(kSelecting))) return 0;
  if (inRanges(code, std::begin(kReading), std::end(kReading))) return 1;
  return std::nullopt;
}

bool SkapProtocol::frameEnds(std::string_view bytes) const {
  if (bytes.empty()) return false;
  // The check character comes after ETX, so the end is seen one byte later than the ETX; an EOT as
  // last byte ends the frame whatever came before.
  return bytes.back() == kEot || (bytes.size() > 1 && bytes[bytes.size() - 2] == kEtx);
}

char SkapProtocol::checkCharacter(std::string_view text) {
  // Starting from ETX counts it in; for "!01" this is 03 ^ 21 ^ 30 ^ 31 = 23 in hex, the character
  // #. STX is left out.
  char check = kEtx;
  for (char c : text) check = static_cast<char>(check ^ c);
  return check;
}

ReceiveStatus SkapProtocol::parse(std::string_view bytes, std::string& content,
                                  SerialLog& log) const {
  if (!bytes.empty() && bytes[0] == kEot) {
    if (bytes.size() == 1) return ReceiveStatus::EndOfTransmission;
    log.write(0, {}, "Invalid EOT message received", Direction::FromScale);
    return ReceiveStatus::InvalidFrame;
  }
  std::size_t size = bytes.size();
  // More than 3 bytes means at least one byte of text; size - 3 drops STX, ETX and the check
  // character, so the 7 bytes around E000 give 4.
  if (size > 3 && bytes[0] == kStx && bytes[size - 2] == kEtx) {
    std::string_view text = bytes.substr(1, size - 3);
    if (checkCharacter(text) == bytes[size - 1]) {
      content.assign(text);
      return ReceiveStatus::Received;
    }
    log.write(0, {}, "Invalid LRC character is message", Direction::FromScale);
    return ReceiveStatus::InvalidFrame;
  }
  log.write(0, {}, "No STX nor ETX", Direction::FromScale);
  return ReceiveStatus::InvalidFrame;
}

int SkapProtocol::classOf(ReceiveStatus status, const std::string& content, SerialLog& log) const {
  switch (status) {
    case ReceiveStatus::Break:
      return 18;
    case ReceiveStatus::TimeOut:
      return 19;
    case ReceiveStatus::InvalidFrame:
      return 20;
    case ReceiveStatus::EndOfTransmission:
      return 21;
    case ReceiveStatus::Received:
      break;
  }
  // E000 has to match whole, unlike the codes below: E000X is a record, while "E001 and more" is
  // still E001.
  if (content == "E000") return 0;
  for (const auto& [code, replyClass] : kCodes) {
    if (content.compare(0, 4, code) != 0) continue;
    // This makes classOf more than a lookup: classing the same reply twice logs it twice.
    if (replyClass == kMemoryFull) log.write(11, {}, {}, Direction::FromScale);
    return replyClass;
  }
  return 22;
}

HandlerCell SkapProtocol::cell(int replyClass, int mode) const {
  return tableCell(kHandlers, replyClass, mode);
}

std::optional<Frame> SkapProtocol::messageFrame(std::string_view text, bool /*repetition*/) {
  // The framing and the check character come on top, so the longest frame has 1999 bytes.
  if (text.size() > kLongestText) return std::nullopt;
  std::string bytes(1, kStx);
  bytes += text;
  bytes += kEtx;
  bytes += checkCharacter(text);
  return Frame{std::move(bytes), std::string(text)};
}

bool SkapProtocol::open(Session& session) {
  RunContext& run = session.context();
  std::optional<Frame> opening = messageFrame(session.mode() == 0 ? "!01" : "$01", false);
  // The optional holds a frame, as three characters are far below the limit. Success here rests on
  // the send alone; no reply is received in this method.
  if (session.send(*opening)) return true;
  run.log.write(2);
  run.raise(2);
  run.raise(cell(abortClass(), session.mode()).value);
  return false;
}

}  // namespace serial
