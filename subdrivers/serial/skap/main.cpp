// skapcom: the serial sub-driver for scales of the SKAP protocol.
#include <string>
#include <vector>

#include "subdrivers/serial/com/serial_program.h"
#include "subdrivers/serial/skap/skap_protocol.h"

int main(int argc, char** argv) {
  serial::SkapProtocol protocol;
  return serial::runSerialProgram(protocol, std::vector<std::string>(argv, argv + argc));
}
