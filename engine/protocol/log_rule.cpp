/*
 * Compiles a log rule's macro text when the rule line is parsed and runs it later against the
 * field value. A null macros_ means the rule has no test.
 */
#include "engine/protocol/log_rule.h"

#include "engine/protocol/macro_report.h"

namespace engine {

bool LogRule::parse(const common::TextLine& line, bool terminatorRequired) {
  macros_.reset();
  if (!Rule::parse(line, terminatorRequired)) return false;
  if (macro().empty()) return true;
  macros_ = std::make_unique<MacroList>();
  if (macros_->compile(macro())) return true;
  macros_.reset();
  return reportInvalidMacro(line, Component::LogRule);
}

bool LogRule::parseLogField(std::string_view line, std::int32_t& position) {
  return cutField(line, position);
}

bool LogRule::test(int& result) const {
  if (!macros_) {
    result = -1;
    return true;
  }
  // The macro's answer is read back from this string, so running on a copy keeps data_ unchanged.
  std::string value = data_;
  if (!macros_->execute(value)) {
    debugLine(Component::LogRule, "macro execution failed");
    return false;
  }
  result = value == "1" ? 1 : 0;
  return true;
}

}  // namespace engine
