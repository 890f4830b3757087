#pragma once

#include <chrono>
#include <filesystem>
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

// A copy of the demo store ready to run, with its simulated scales. Its
// network scales live on the test's own loopback network
// (loopback_network.h): config.cfg names them there.
class DemoStore {
 public:
  using Lines = std::vector<std::string>;

  explicit DemoStore(const Lines& networkOptions = {"--scale", "11", "--scale", "12", "--scale",
                                                    "13"}) {
    store_.copyIn(std::string(KELVRA_SOURCE_DIR) + "/demo/store");
    // Tests run side by side with other engines and drivers.
    store_.write("_vexo_no_lock_check.txt", "");
    store_.write("skapeth_no_lock.txt", "");
    std::string scales = store_.read("config.cfg");
    for (std::size_t at = 0; (at = scales.find("\"127.0.0.", at)) != std::string::npos;) {
      scales.replace(at + 1, 7, loopbackNetwork());
    }
    store_.write("config.cfg", scales);
    for (const char* program : {"net/skapeth", "lq30/lq30com", "skapc/skapcom"}) {
      std::string name = std::filesystem::path(program).filename().string();
      // A work folder without files of its own is not kept in the source tree.
      std::filesystem::create_directories(
          store_.file("subdrivers/" + std::filesystem::path(program).parent_path().string()));
      platform::makeLink(testing_support::programPath(name),
                         store_.file(std::string("subdrivers/") + program));
    }
    Lines network = {testing_support::programPath("netscale"),
                     "--network",
                     loopbackNetwork(),
                     "--trace",
                     store_.file("net-trace.txt"),
                     "--ready",
                     store_.file("ready")};
    network.insert(network.end(), networkOptions.begin(), networkOptions.end());
    start(network);
    for (const char* tag : {"lq30", "skapc"}) {
      std::string protocol = std::string(tag) == "lq30" ? "lq30" : "skap";
      start({testing_support::programPath("serialscale"), "--protocol", protocol, "--link",
             store_.file(std::string("subdrivers/") + tag + "/line"), "--received",
             store_.file(std::string(tag) + "-received.txt"), "--records",
             store_.file(std::string(tag) + "-records.txt")});
    }
    for (int i = 0; i < 500 && !ready(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~DemoStore() {
    for (platform::ChildProcess& scale : scales_) {
      scale.terminate();
      scale.waitFor(5000);
    }
  }

  /// Starts one more simulated serial scale of `protocol` ("lq30" or
  /// "skap") on the line `link` of the store (a path within it), appending
  /// what it gets to `received`; true once the line is there.
  bool addSerialScale(const std::string& protocol, const std::string& link,
                      const std::string& received) {
    start({testing_support::programPath("serialscale"), "--protocol", protocol, "--link",
           store_.file(link), "--received", store_.file(received)});
    for (int i = 0; i < 500 && !store_.exists(link); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return store_.exists(link);
  }
  /// Starts more simulated network scales on the store's network with
  /// `options` (such as "--scale", "12"); true once they listen.
  bool addNetworkScales(const Lines& options) {
    std::string ready = "ready-" + std::to_string(scales_.size());
    Lines command = {testing_support::programPath("netscale"),
                     "--network",
                     loopbackNetwork(),
                     "--trace",
                     store_.file("net-trace.txt"),
                     "--ready",
                     store_.file(ready)};
    command.insert(command.end(), options.begin(), options.end());
    start(command);
    for (int i = 0; i < 500 && !store_.exists(ready); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return store_.exists(ready);
  }
  bool ready() const {
    return store_.exists("ready") && store_.exists("subdrivers/lq30/line") &&
           store_.exists("subdrivers/skapc/line");
  }
  int runEngine(const Lines& arguments = {}) {
    return testing_support::runProgram("kelvra", store_.path(), arguments);
  }
  /// Runs kelvra-check in the store with `arguments`: its standard output,
  /// and its exit code in `exitCode`.
  std::string runCheck(const Lines& arguments, int& exitCode) {
    return runOutput("kelvra-check", arguments, exitCode);
  }
  /// Runs the test binary `program` in the store with `arguments`: its
  /// standard output, and its exit code in `exitCode`.
  std::string runOutput(const std::string& program, const Lines& arguments, int& exitCode) {
    TempFolder outside;
    Lines command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > \"" + outside.file("out.txt") + "\"",
                     testing_support::programPath(program)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    platform::ChildProcess check;
    exitCode = -1;
    if (!check.start(command, store_.path()) || !check.waitFor(60000)) return "";
    exitCode = check.exitCode();
    return outside.read("out.txt");
  }
  std::string read(const std::string& name) const {
    return store_.exists(name) ? store_.read(name) : "";
  }
  Lines crLfLines(const std::string& name) const { return splitLines(read(name), "\r\n"); }
  Lines lfLines(const std::string& name) const { return splitLines(read(name), "\n"); }
  TempFolder& store() { return store_; }

 private:
  void start(const Lines& command) {
    scales_.emplace_back();
    scales_.back().start(command, store_.path());
  }

  TempFolder store_;
  std::vector<platform::ChildProcess> scales_;
};

}  // namespace testing_support
