#pragma once

#include "common/text_line.h"
#include "engine/base/run_log.h"

namespace engine {

/// Rejects a rule whose macro text does not compile: status UM9 with the
/// macro value "invalid macro", the status line, and the debug line
/// "line contains invalid macro(s)" with the rule line. Always false.
inline bool reportInvalidMacro(const common::TextLine& line, Component component) {
  runStatus().macro = "invalid macro";
  reportStatus(StatusCode::UM9);
  debugLine(component, "line contains invalid macro(s)", line);
  return false;
}

}  // namespace engine
