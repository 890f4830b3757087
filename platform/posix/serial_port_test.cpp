#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/break_signal.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

long millisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST(SerialPortTest, DeviceNames) {
  EXPECT_EQ(serialDeviceName("COM1"), "/dev/ttyS0");
  EXPECT_EQ(serialDeviceName("COM12"), "/dev/ttyS11");
  EXPECT_EQ(serialDeviceName("/dev/pts/3"), "/dev/pts/3");
  EXPECT_EQ(serialDeviceName("COM0"), "COM0");
  EXPECT_EQ(serialDeviceName("COMX"), "COMX");
}

// A pseudo-terminal stands in for the line: what one side writes, the other reads.
TEST(SerialPortTest, ExchangesBytesWithItsOtherEnd) {
  PseudoTerminal line;
  ASSERT_TRUE(line.open());
  SerialPort port;
  ASSERT_TRUE(port.open(line.slaveName()));
  ASSERT_TRUE(port.keepSettings());
  ASSERT_TRUE(port.apply({19200, 7, 2, SerialSettings::Parity::Even}, {50, 1, 200}));
  ASSERT_TRUE(
      port.write(std::string("\x04"
                             "ba\x05\r\n\x00",
                             7)));
  std::string received;
  while (received.size() < 7 && line.read(64, received, 1000)) {
  }
  EXPECT_EQ(received, std::string("\x04"
                                  "ba\x05\r\n\x00",
                                  7));  // raw: nothing translated

  ASSERT_TRUE(line.write("\x06\r"));
  std::string reply;
  EXPECT_EQ(port.read(128, reply), SerialPort::Read::Bytes);
  EXPECT_EQ(reply, "\x06\r");
  port.release(0);
  EXPECT_FALSE(port.isOpen());
}

TEST(SerialPortTest, ReadEndsAtTheIntervalOrTheTotalTimeOut) {
  PseudoTerminal line;
  ASSERT_TRUE(line.open());
  SerialPort port;
  ASSERT_TRUE(port.open(line.slaveName()));
  ASSERT_TRUE(port.apply({}, {40, 1, 100}));  // 40 ms between bytes, 100 + 1 x 8 ms in all

  auto start = Clock::now();
  std::string nothing;
  EXPECT_EQ(port.read(8, nothing), SerialPort::Read::Nothing);
  EXPECT_GE(millisecondsSince(start), 100);
  EXPECT_TRUE(nothing.empty());

  // Bytes then a pause longer than the interval: the read ends after the
  // interval, long before the total time-out.
  ASSERT_TRUE(port.apply({}, {40, 1, 5000}));
  ASSERT_TRUE(line.write("AB"));
  start = Clock::now();
  std::string some;
  EXPECT_EQ(port.read(8, some), SerialPort::Read::Bytes);
  EXPECT_EQ(some, "AB");
  EXPECT_LT(millisecondsSince(start), 4000);

  // A whole frame ends the read at once when the caller says what one is.
  ASSERT_TRUE(line.write("OK\r"));
  std::string frame = "X";  // bytes of an earlier read count too
  EXPECT_EQ(port.read(8, frame, [](std::string_view bytes) { return bytes.back() == '\r'; }),
            SerialPort::Read::Bytes);
  EXPECT_EQ(frame, "XOK\r");

  // As many bytes as asked for end the read at once.
  ASSERT_TRUE(line.write("12345678"));
  std::string full;
  EXPECT_EQ(port.read(4, full), SerialPort::Read::Bytes);
  EXPECT_EQ(full, "1234");
}

TEST(SerialPortTest, BreakCutsAReadShortAndAMissingDeviceFails) {
  PseudoTerminal line;
  ASSERT_TRUE(line.open());
  SerialPort port;
  ASSERT_TRUE(port.open(line.slaveName()));
  ASSERT_TRUE(port.apply({}, {100, 15, 5000}));
  clearBreakRequest();
  std::thread breaker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    requestBreak();
  });
  auto start = Clock::now();
  std::string buffer;
  EXPECT_EQ(port.read(128, buffer), SerialPort::Read::Interrupted);
  EXPECT_LT(millisecondsSince(start), 1000);
  breaker.join();
  clearBreakRequest();

  EXPECT_FALSE(SerialPort().open("/nonexistent/tty"));
}

}  // namespace
}  // namespace platform
