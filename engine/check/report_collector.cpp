/*
 * Stores each debug report with a copy of its source line, and looks up status lines by their
 * code.
 */
#include "engine/check/report_collector.h"

namespace engine {

void ReportCollector::debugLine(int component, std::string_view text,
                                const common::TextLineRef* source) {
  Report report{component, std::string(text), 0, {}};
  if (source != nullptr) {
    report.line = source->number;
    report.lineText = source->text;
  }
  reports_.push_back(std::move(report));
}

bool ReportCollector::hasStatus(std::string_view code) const {
  for (const std::string& line : statusLines_) {
    // The code must fill the whole first field: "US1" matches "US1" and "US1,x" but not "US16".
    if (line.compare(0, code.size(), code) == 0 &&
        (line.size() == code.size() || line[code.size()] == ',')) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
