#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/process.h"
#include "tests/support/loopback_network.h"
#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace testing_support {

// A PLU record: its number (the key), the record length, a name and a price.
const char* const kPluDefinition =
    "# PLU\r\n"
    "1,\"PLU\",0,4,,\"1:99999999\",3,\r\n"
    "2,\"LEN\",7,2,,,,\r\n"
    "3,\"NAME\",4,8,,,4,\r\n"
    "4,\"PRICE\",0,3,,,5,0\r\n";

// skapeth linked into a folder of its own (its protocol directory is found
// beside the program), simulated scales on the test's own loopback network,
// and the driver's files.
class NetworkRun {
 public:
  using Lines = std::vector<std::string>;

  /// Scales 1 to 63 listed in "netwerk.cfg" on their own loopback address;
  /// `served` of them get a simulated scale with `scaleOptions`.
  NetworkRun(const std::vector<int>& configured, const std::vector<int>& served,
             const Lines& scaleOptions = {}) {
    platform::makeLink(programPath("skapeth"), folder_.file("skapeth"));
    folder_.write("skapeth_no_lock.txt", "");
    folder_.write("protocol/SK_1/25.def", kPluDefinition);
    Lines config = {"# scale, address, protocol"};
    for (int scale : configured) config.push_back(entry(scale));
    folder_.write("netwerk.cfg", crLf(config));
    if (served.empty()) return;
    Lines command = {programPath("netscale"),   "--network", loopbackNetwork(),    "--trace",
                     folder_.file("trace.txt"), "--ready",   folder_.file("ready")};
    for (int scale : served) command.insert(command.end(), {"--scale", std::to_string(scale)});
    command.insert(command.end(), scaleOptions.begin(), scaleOptions.end());
    scales_.start(command, folder_.path());
    for (int i = 0; i < 500 && !folder_.exists("ready"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~NetworkRun() {
    scales_.terminate();
    scales_.waitFor(5000);
  }

  static std::string entry(int scale) {
    return std::to_string(scale) + "," + loopbackAddress(scale) + ",\"SK\",1";
  }
  bool ready() const { return folder_.exists("ready"); }

  /// Starts skapeth over `input` with the usual file options and `more`
  /// (later options win), its command line after `prefix`.
  bool start(const Lines& input, const Lines& more = {}, const Lines& prefix = {}) {
    folder_.write("input.txt", crLf(input));
    Lines command = prefix;
    command.insert(command.end(), {folder_.file("skapeth"), "-i", "input.txt", "-o", "output.txt",
                                   "-l", "log.txt", "-c", "netwerk.cfg", "-p", "progress.txt"});
    command.insert(command.end(), more.begin(), more.end());
    return driver_.start(command, folder_.path());
  }
  /// Runs skapeth to its end: its exit code (low eight bits), or -1.
  int drive(const Lines& input, const Lines& more = {}, const Lines& prefix = {}) {
    if (!start(input, more, prefix) || !driver_.waitFor(60000)) return -1;
    return driver_.exitCode();
  }
  platform::ChildProcess& driver() { return driver_; }

  std::string read(const std::string& name) const {
    return folder_.exists(name) ? folder_.read(name) : "";
  }
  Lines log() const { return splitLines(read("log.txt"), "\r\n"); }
  Lines output() const { return splitLines(read("output.txt"), "\r\n"); }
  Lines trace() const { return splitLines(read("trace.txt"), "\n"); }
  /// The requests scale `scale` received, as "HH HH ...".
  Lines requests(int scale) const {
    Lines found;
    std::string prefix = std::to_string(scale) + " > ";
    for (const std::string& line : trace()) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    }
    return found;
  }
  TempFolder& folder() { return folder_; }

 private:
  TempFolder folder_;
  platform::ChildProcess scales_;
  platform::ChildProcess driver_;
};

}  // namespace testing_support
