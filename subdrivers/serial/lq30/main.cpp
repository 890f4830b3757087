// lq30com: the serial sub-driver for LQ30 scales.
#include <string>
#include <vector>

#include "subdrivers/serial/com/serial_program.h"
#include "subdrivers/serial/lq30/lq30_protocol.h"

int main(int argc, char** argv) {
  serial::Lq30Protocol protocol;
  return serial::runSerialProgram(protocol, std::vector<std::string>(argv, argv + argc));
}
