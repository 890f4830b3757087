#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// A folder where writing stops after `bytes` (a multiple of 4096): a
/// tmpfs of that size where the machine lets us mount one, else a plain
/// folder, and then the programs a test runs through `command` get a soft
/// file-size limit of `bytes` (with SIGXFSZ ignored, so that a write past it
/// fails as on a full disk). Either way a test that keeps only the file it
/// tries in the folder, and every other file a program writes below
/// `bytes`, sees the same failure. A child can lift the soft limit again.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes) : bytes_(bytes) {
    if (std::getenv("KELVRA_TEST_NO_TMPFS") != nullptr) return;
    platform::ChildProcess mount;
    mounted_ = mount.start({"/bin/mount", "-t", "tmpfs", "-o", "size=" + std::to_string(bytes),
                            "tmpfs", folder_.path()},
                           "", platform::StandardFiles::Null) &&
               mount.waitFor(10000) && mount.exitCode() == 0;
  }
  ~SmallDisk() {
    if (!mounted_) return;
    platform::ChildProcess unmount;
    if (unmount.start({"/bin/umount", folder_.path()}, "", platform::StandardFiles::Null)) {
      unmount.waitFor(10000);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  std::string file(const std::string& name) const { return folder_.file(name); }
  TempFolder& folder() { return folder_; }

  /// What goes before a command line to run it under the limit where no
  /// tmpfs was mounted (nothing where one was).
  std::vector<std::string> prefix() const {
    if (mounted_) return {};
    return {
        "/bin/sh", "-c",
        "ulimit -S -f " + std::to_string(bytes_ / 512) + " && trap '' XFSZ && exec \"$0\" \"$@\""};
  }

  /// `program` (a test binary's name) and its arguments, as a command line
  /// that runs it on this disk.
  std::vector<std::string> command(const std::string& program,
                                   const std::vector<std::string>& arguments) const {
    std::vector<std::string> line = prefix();
    line.push_back(programPath(program));
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
  }

  /// Runs `command` in `workingFolder` to its end: its exit code, or -1.
  static int run(const std::vector<std::string>& command, const std::string& workingFolder) {
    platform::ChildProcess child;
    if (!child.start(command, workingFolder) || !child.waitFor(120000)) return -1;
    return child.exitCode();
  }

 private:
  std::size_t bytes_;
  TempFolder folder_;
  bool mounted_ = false;
};

}  // namespace testing_support
