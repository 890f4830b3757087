#pragma once

#include <cstddef>
#include <string>

#include "platform/serial_port.h"

namespace serial {

/// Everything in which the two serial programs differ outside their line
/// protocols: names, texts, limits and how strictly a run needs its files.
struct ProgramTraits {
  std::string name;          ///< "lq30com": the usage text and the default log file
  std::string protocolName;  ///< "LQ30": the usage title
  std::string version;
  std::string date;
  std::string message8;        ///< the text of message 8
  bool namedControls = false;  ///< extra texts name control characters (else blanks)
  bool fastestLine = false;    ///< 38400 baud is a speed of its own (else 9600)
  bool filesRequired = false;  ///< a log or progress file that cannot be made ends the run
  platform::SerialTimeouts timeouts;
  int retryLimit = 3;
  int waitSecondsSelecting = 20;  ///< the wait state after a busy reply
  int waitSecondsPolling = 300;
};

}  // namespace serial
