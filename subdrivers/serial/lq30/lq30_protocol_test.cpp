/*
 * Checks LQ30 framing on plain byte strings, without a session or a line. Replies pass through
 * parse and then classOf, as the class rests on both the status and the content. The frame test
 * depends on its order: one protocol object numbers the blocks, so each expected number follows
 * from the calls before it.
 */
#include "subdrivers/serial/lq30/lq30_protocol.h"

#include <gtest/gtest.h>

namespace serial {
namespace {

TEST(Lq30ProtocolTest, ParsesAndClassesReplies) {
  Lq30Protocol protocol;
  ProgramTraits traits;
  SerialLog log(traits);  // not created: writes nothing
  struct Case {
    std::string bytes;
    ReceiveStatus status;
    std::string content;
    int replyClass;
  } cases[] = {
      {"\x06\r", ReceiveStatus::Received, "\x06\r", 0},
      {"\x15\r", ReceiveStatus::Received, "\x15\r", 1},
      {"\x13\r\x06\r", ReceiveStatus::Received, "\x06\r", 0},  // DC3 CR in front is dropped
      {"\x13\r", ReceiveStatus::Received, "\x13\r", 2},
      {"\x04\r", ReceiveStatus::EndOfTransmission, "\x04\r", 6},
      {"\x0E\r", ReceiveStatus::Received, "\x0E\r", 4},
      {"\x0F\r", ReceiveStatus::Received, "\x0F\r", 10},
      {"\x10\r", ReceiveStatus::Received, "\x10\r", 9},
      {"\x18\r", ReceiveStatus::Received, "\x18\r", 3},
      {"\x02"
       "BA00007REC\x03\r",
       ReceiveStatus::Received, "REC", 7},
      {"\x02"
       "BA00007REC\x17\r",
       ReceiveStatus::Received, "REC", 7},
      {"\x02"
       "BA00007REC\r",
       ReceiveStatus::Received, "REC", 7},
      {"garbage", ReceiveStatus::InvalidFrame, "", 4},
  };
  for (const Case& c : cases) {
    std::string content;
    ReceiveStatus status = protocol.parse(c.bytes, content, log);
    EXPECT_EQ(status, c.status) << c.bytes;
    // The end-of-transmission and invalid cases are judged by status and class alone.
    if (status == ReceiveStatus::Received) {
      EXPECT_EQ(content, c.content) << c.bytes;
    }
    EXPECT_EQ(protocol.classOf(status, content, log), c.replyClass) << c.bytes;
  }
  // parse does not return the two statuses below, so they are handed to classOf directly with an
  // empty content.
  std::string none;
  EXPECT_EQ(protocol.classOf(ReceiveStatus::TimeOut, none, log), 8);
  EXPECT_EQ(protocol.classOf(ReceiveStatus::Break, none, log), 5);
}

TEST(Lq30ProtocolTest, ModeTableFramesAndLimits) {
  Lq30Protocol protocol;
  EXPECT_EQ(protocol.modeOf(51), 0);
  EXPECT_EQ(protocol.modeOf(99), 0);
  EXPECT_EQ(protocol.modeOf(50), 1);
  EXPECT_EQ(protocol.modeOf(97), 1);
  EXPECT_EQ(protocol.modeOf(5), std::nullopt);
  EXPECT_EQ(protocol.modeOf(54), std::nullopt);

  // The literals are split because a hex escape takes in every hex digit after it, so B and A
  // would become part of the control character.
  EXPECT_EQ(Lq30Protocol::openingFrame(1).bytes,
            "\x04"
            "BA\x05\r");
  // open has not run, so the mode is still 0 and the address lower case; openingFrame is static
  // and left no trace.
  EXPECT_EQ(protocol.messageFrame("A", false)->bytes,
            "\x02"
            "ba00000A\x03\r");
  EXPECT_EQ(protocol.messageFrame("B", false)->bytes,
            "\x02"
            "ba00001B\x03\r");
  EXPECT_EQ(protocol.messageFrame("B", true)->bytes,
            "\x02"
            "ba00001B\x03\r");  // keeps its number
  // The limit counts the text alone, not the ten bytes of framing around it.
  EXPECT_TRUE(protocol.messageFrame(std::string(1989, 'x'), false).has_value());
  EXPECT_FALSE(protocol.messageFrame(std::string(1990, 'x'), false).has_value());
  EXPECT_TRUE(protocol.frameEnds("\x06\r"));
  EXPECT_TRUE(
      protocol.frameEnds("\x02"
                         "BA\x03"));
  EXPECT_FALSE(protocol.frameEnds("\x03"));  // an ETX alone ends nothing
}

}  // namespace
}  // namespace serial
