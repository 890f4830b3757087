#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The status codes the engine reports to the back office. Codes 5 to 23
/// read "UMn" in the back-office->sub-driver direction and "UDn" afterwards.
enum class StatusCode : int {
  NotDefined = 0,
  UC1,
  UC2,
  UC3,
  UC4,
  UM1,
  UM2,
  UM3,
  UM4,
  UM5,
  UM6,
  UM7,
  UM8,
  UM9,
  UM10,
  UM11,
  UM12,
  UM13,
  UM14,
  UM15,
  UM16,
  UM17,
  UM18,
  UM19,
  US1,
  US2,
  US3,
  US4,
  US5,
  US6,
  US7,
  US8,
  SOK,
  SMEM,
  SNOS,
  SOTH,
};

/// The outcome of the run, collected from every part of the engine. A code
/// from UC1 to US8 sets the user flag, SMEM, SNOS and SOTH the system flag;
/// flags are never cleared. The values identify the event of the last
/// report: the reporter sets those it needs, the rest keep their last text.
class RunStatus {
 public:
  /// Stores the code and sets its flag; the values are left as they are.
  void record(StatusCode code);
  /// The status line: the code's text, then "," and each of its values.
  std::string text() const;

  StatusCode code() const { return code_; }
  bool userFlag() const { return userFlag_; }
  bool systemFlag() const { return systemFlag_; }
  /// 1 while the back-office->sub-driver direction runs, 0 afterwards.
  int direction() const { return direction_; }
  void setDirection(int direction) { direction_ = direction; }

  // The values of a report, named as in the status line table.
  std::int32_t line = 0;
  std::string section;
  std::string scale;
  std::string name;
  std::string logFile;
  std::string attribute;
  std::string macro;
  std::string program;
  std::int32_t batch = 0;

 private:
  StatusCode code_ = StatusCode::NotDefined;
  bool userFlag_ = false;
  bool systemFlag_ = false;
  int direction_ = 1;
};

/// The process-wide run status.
RunStatus& runStatus();

/// The exit code of the engine: 4 when the user flag is set, else 5 when the
/// system flag is set, else the run sequence's own result.
int chooseExitCode(const RunStatus& status, int sequenceResult);

}  // namespace engine
