// skapeth: the sub-driver for scales reached over the network. The engine
// starts it with file options; it sends the command lines of its input to
// the scales, writes what they return to the output file and one result
// line per event to the log.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/instance_guard.h"
#include "common/program_info.h"
#include "platform/break_signal.h"
#include "platform/file_system.h"
#include "subdrivers/network/run_input.h"
#include "subdrivers/network/session_creator.h"

namespace {

constexpr int kGuardPort = 3493;
constexpr const char* kGuardAnswer = "SKAPETH";
// With this file in the current folder several copies may run side by side.
constexpr const char* kNoLockMarker = ".\\skapeth_no_lock.txt";
constexpr int kAnotherCopyRunning = 1;
constexpr int kOutOfMemory = -100;

}  // namespace

int main(int argc, char** argv) {
  if (common::answerAboutRequest({argv, argv + argc}, "skapeth", network::usageLine("skapeth"),
                                 std::cout))
    return 0;
  platform::installBreakHandler();
  common::GuardListener guard(kGuardPort, kGuardAnswer);
  if (!platform::fileExists(kNoLockMarker)) {
    if (common::GuardClient(kGuardPort).anotherCopyRunning()) return kAnotherCopyRunning;
    guard.startListening();
  }
  if (platform::breakRequested()) std::cout << "Ctrl Break\n";
  try {
    std::vector<std::string> arguments(argv, argv + argc);
    return network::SessionCreator().run(arguments);
  } catch (const std::bad_alloc&) {
    std::cout << "Memory problem\n";
    return kOutOfMemory;
  }
}
