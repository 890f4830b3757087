/*
 * Checks SKAP replies and the code lists on plain byte strings. Each reply passes through parse
 * and classOf in turn. The good replies are framed with the protocol's own check character, so
 * these cases alone would not notice a wrong formula; the fixed frame in the second test pins it.
 */
#include "subdrivers/serial/skap/skap_protocol.h"

#include <gtest/gtest.h>

namespace serial {
namespace {

std::string message(const std::string& text) {
  return "\x02" + text + "\x03" + SkapProtocol::checkCharacter(text);
}

TEST(SkapProtocolTest, ParsesAndClassesReplies) {
  SkapProtocol protocol;
  ProgramTraits traits;
  SerialLog log(traits);
  struct Case {
    std::string bytes;
    ReceiveStatus status;
    int replyClass;
  } cases[] = {
      {message("E000"), ReceiveStatus::Received, 0},
      {message("E000X"), ReceiveStatus::Received, 22},  // more than E000: a record
      {message("E001 and more"), ReceiveStatus::Received, 1},
      {message("E040"), ReceiveStatus::Received, 13},
      {message("E100"), ReceiveStatus::Received, 15},
      {message("E013"), ReceiveStatus::Received, 23},
      {message("E999"), ReceiveStatus::Received, 21},
      {message("E777"), ReceiveStatus::Received, 22},
      {"\x04", ReceiveStatus::EndOfTransmission, 21},
      {"\x04\x04", ReceiveStatus::InvalidFrame, 20},
      {"\x02"
       "E000\x03"
       "X",
       ReceiveStatus::InvalidFrame, 20},  // wrong check character
      {"junk", ReceiveStatus::InvalidFrame, 20},
  };
  for (const Case& c : cases) {
    std::string content;
    ReceiveStatus status = protocol.parse(c.bytes, content, log);
    EXPECT_EQ(status, c.status) << c.bytes;
    EXPECT_EQ(protocol.classOf(status, content, log), c.replyClass) << c.bytes;
  }
}

TEST(SkapProtocolTest, ModeTableHoldsTheListedCodes) {
  SkapProtocol protocol;
  int selecting = 0;
  int reading = 0;
  for (long code = 0; code < 10000; ++code) {
    std::optional<int> mode = protocol.modeOf(code);
    // The conditional picks the counter itself, so ++ changes selecting or reading and not a copy.
    if (mode) (*mode == 0 ? selecting : reading)++;
  }
  // The counts are the sums of the range lengths: 42 + 14 + 1 + 1 + 12 + 13 + 1 + 12 + 1 + 42 for
  // selecting, 45 + 13 + 1 + 13 + 2 + 2 for reading.
  EXPECT_EQ(selecting, 139);
  EXPECT_EQ(reading, 76);
  EXPECT_EQ(protocol.modeOf(101), 0);
  EXPECT_EQ(protocol.modeOf(1642), 0);
  EXPECT_EQ(protocol.modeOf(911), 1);
  EXPECT_EQ(protocol.modeOf(100), std::nullopt);
  EXPECT_EQ(protocol.messageFrame("!01", false)->bytes, "\x02!01\x03#");
  // One character over the limit of 1996.
  EXPECT_FALSE(protocol.messageFrame(std::string(1997, 'x'), false).has_value());
}

}  // namespace
}  // namespace serial
