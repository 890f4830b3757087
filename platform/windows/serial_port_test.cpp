#include "platform/serial_port.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A configured port is the system's own port here, however it is written.
TEST(SerialPortTest, PortNamesAreTheSystemsOwn) {
  struct Case {
    const char* configured;
    const char* device;
  } cases[] = {
      {"COM1", "\\\\.\\COM1"}, {"com12", "\\\\.\\COM12"}, {"\\\\.\\COM3", "\\\\.\\COM3"},
      {"COM0", "COM0"},        {"COMX", "COMX"},
  };
  for (const Case& c : cases) EXPECT_EQ(serialDeviceName(c.configured), c.device) << c.configured;
}

TEST(SerialPortTest, AMissingPortDoesNotOpen) {
  SerialPort port;
  EXPECT_FALSE(port.open(serialDeviceName("COM77")));
  EXPECT_FALSE(port.isOpen());
}

}  // namespace
}  // namespace platform
