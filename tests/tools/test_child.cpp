// Test tool: a child program that behaves the same on every system, for the
// tests of starting, waiting for, breaking and ending child processes.
//   test_child exit N             ends with exit code N
//   test_child sleep MS           sleeps MS milliseconds, then ends with 0
//   test_child args FILE ARG...   writes each ARG and a line end to FILE, ends with 0
//   test_child touch NAME         makes the file NAME (where it stands), ends with 0
//   test_child break              ends with 42 once the break comes, 3 after a minute without
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/break_signal.h"

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "exit" && argc > 2) return std::atoi(argv[2]);
  if (command == "sleep" && argc > 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  if (command == "args" && argc > 2) {
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
    return out ? 0 : 1;
  }
  if (command == "touch" && argc > 2) return std::ofstream(argv[2]) ? 0 : 1;
  if (command == "break") {
    platform::installBreakHandler();
    for (int waited = 0; waited < 60000; waited += 10) {
      if (platform::breakRequested()) return 42;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 3;
  }
  return 2;
}
