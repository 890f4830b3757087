// skapcom: the serial sub-driver for scales of the SKAP protocol.
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "subdrivers/serial/com/serial_program.h"
#include "subdrivers/serial/skap/skap_protocol.h"

int main(int argc, char** argv) {
  // Asked first, so that a request for information gets its answer and exit code 0 without a
  // protocol run.
  if (common::answerAboutRequest({argv, argv + argc}, "skapcom", serial::serialUsage("skapcom"),
                                 std::cout))
    return 0;
  serial::SkapProtocol protocol;
  return serial::runSerialProgram(protocol, std::vector<std::string>(argv, argv + argc));
}
