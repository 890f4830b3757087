// lq30com: the serial sub-driver for LQ30 scales.
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "subdrivers/serial/com/serial_program.h"
#include "subdrivers/serial/lq30/lq30_protocol.h"

int main(int argc, char** argv) {
  // A true result means the request was answered on standard output, so the program ends with 0
  // before the serial run starts.
  if (common::answerAboutRequest({argv, argv + argc}, "lq30com", serial::serialUsage("lq30com"),
                                 std::cout))
    return 0;
  serial::Lq30Protocol protocol;
  return serial::runSerialProgram(protocol, std::vector<std::string>(argv, argv + argc));
}
