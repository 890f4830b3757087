// serialscale: a simulated scale on a pseudo-terminal, for the serial
// sub-drivers. It makes --link point at the line's device (name it in the
// driver's comdef.dat), takes the lines of selecting runs, keeps the PLUs
// they write in --records, answers polling and reading runs with what it
// holds, and can be told to answer a frame otherwise or misbehave (--reply,
// --before, --long, --flood, --hangup; see --help). It serves until SIGINT
// or SIGTERM (or --once, --hangup, --flood) ends it; then the link goes, as
// the line it leads to is gone: a link left behind would lead to whatever
// terminal gets that number next.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_info.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "tools/serial_scale/scale_session.h"

namespace {

constexpr const char* kUsage =
    "usage: serialscale --link PATH [--protocol lq30|skap] [--received FILE]\n"
    "                   [--records FILE] [--trace FILE] [--once]\n"
    "                   [--reply N:BYTES]... [--before N:BYTES]...\n"
    "                   [--long N:COUNT]... [--flood N] [--hangup N]\n"
    "  --link PATH       made a link to the simulated line (put it in comdef.dat)\n"
    "  --received FILE   lines sent to the scale are appended here\n"
    "  --records FILE    the records the scale holds, one a line: the PLU lines\n"
    "                    selecting runs write (51;NUMBER;... or 0101;NUMBER;...)\n"
    "                    are kept here, those they delete (55;N, 0102;N; 0: all)\n"
    "                    removed; a polling or reading run gets them (50;N or\n"
    "                    0200;N: PLU N only; any other request: every record).\n"
    "                    Without it the PLUs are kept in memory only\n"
    "  --trace FILE      every frame received, escaped, one a line\n"
    "  --once            end after one session\n"
    "  --reply N:BYTES   answer frame N of a session (the opening is 1) with BYTES\n"
    "                    instead (empty: say nothing); the frame is not taken\n"
    "  --before N:BYTES  send BYTES before the usual answer to frame N\n"
    "  --long N:COUNT    answer frame N with one frame of COUNT letters A\n"
    "  --flood N         answer frame N with letters A without end\n"
    "  --hangup N        leave the line (end the program) after answering frame N\n"
    "BYTES may hold \\xHH, \\r, \\n, \\\\ and \\p (a pause of 300 ms). Examples:\n"
    "  --reply '2:\\x15\\r'       LQ30: NAK the first data block\n"
    "  --before '2:\\x13\\r\\p'    LQ30: busy (DC3) for a moment, then the ACK\n"
    "  --reply '3:\\x02E020\\x03t'  SKAP: refuse the second line\n";

}  // namespace

int main(int argc, char** argv) {
  // Installed, the simulator carries a name that says what it is: it
  // answers to the name it was started by.
  std::string_view self = common::programNameOf(argv[0]);
  if (common::answerAboutRequest({argv, argv + argc}, self, kUsage, std::cout)) return 0;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  scale_sim::Options options;
  std::string error;
  if (!scale_sim::parseOptions(arguments, options, error)) {
    std::cerr << "serialscale: " << error << "\n" << kUsage;
    return 2;
  }
  platform::installStopHandler();
  platform::PseudoTerminal line;
  if (!line.open() || !platform::makeLink(line.slaveName(), options.link)) {
    std::cerr << "serialscale: cannot make the simulated line\n";
    return 1;
  }
  scale_sim::ScaleSession(options, line, std::cerr).run();
  // Another simulator may have taken the link's name meanwhile: its link stays.
  platform::removeLinkTo(options.link, line.slaveName());
  return 0;
}
