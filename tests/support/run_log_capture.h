#pragma once

#include <string>
#include <vector>

#include "common/file_error_log.h"
#include "engine/base/run_log.h"
#include "engine/base/run_status.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// Points the process-wide run log at a fresh file with debug lines on and
/// resets the run status; restores an unnamed, quiet log afterwards.
class RunLogCapture {
 public:
  RunLogCapture() {
    engine::runStatus() = engine::RunStatus();
    engine::runLog().setFileName(folder_.file("log.txt"));
    engine::runLog().setDebug(true);
    engine::routeFileErrorsToRunLog();
  }
  ~RunLogCapture() {
    engine::runLog().setFileName("");
    engine::runLog().setDebug(false);
    engine::runStatus() = engine::RunStatus();
    common::setFileErrorSink(nullptr);
  }

  /// The lines of the log so far, without their CR LF.
  std::vector<std::string> lines() const { return splitCrLf(folder_.read("log.txt")); }

  /// The lines with the timestamp of debug lines cut off ("DBG: KLV - ...").
  std::vector<std::string> untimedLines() const { return untimed(lines()); }

  /// `lines` of a run log with the timestamp of debug lines cut off.
  static std::vector<std::string> untimed(std::vector<std::string> lines) {
    for (std::string& line : lines) {
      size_t dbg = line.find(" DBG: ");
      if (dbg != std::string::npos) line.erase(0, dbg + 1);
    }
    return lines;
  }

  static std::vector<std::string> splitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
  }

 private:
  TempFolder folder_;
};

}  // namespace testing_support
