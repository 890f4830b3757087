#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/run_log.h"

namespace engine {

/// Collects what the engine's own readers report while it is in scope,
/// instead of (and beside) the run log: the check reads every file with the
/// engine's code and turns its reports into findings.
class ReportCollector : public RunLogListener {
 public:
  struct Report {
    int component = 0;
    std::string text;
    std::int32_t line = 0;  ///< the source line's number, 0 when none is named
    std::string lineText;
  };

  ReportCollector() : previous_(runLog().listener()) { runLog().setListener(this); }
  ~ReportCollector() override { runLog().setListener(previous_); }
  ReportCollector(const ReportCollector&) = delete;
  ReportCollector& operator=(const ReportCollector&) = delete;

  void statusLine(std::string_view text) override { statusLines_.emplace_back(text); }
  void debugLine(int component, std::string_view text, const common::TextLineRef* source) override;

  const std::vector<Report>& reports() const { return reports_; }
  const std::vector<std::string>& statusLines() const { return statusLines_; }
  /// True when a status line with `code` ("US3", ...) was given.
  bool hasStatus(std::string_view code) const;

 private:
  RunLogListener* previous_;
  std::vector<Report> reports_;
  std::vector<std::string> statusLines_;
};

}  // namespace engine
