/*
 * Classifies each non-blank log line by trying the sections from 0 upward until one has no rules
 * or a macro fails. matchSection cuts the line's fields and tests them, and interpretLine turns a
 * match into a status by the section's name. A line goes on to later sections after a match, so it
 * can give several statuses. The line number put into runStatus is part of what is reported.
 */
#include "engine/translate/log_interpreter.h"

#include "common/text_util.h"

namespace engine {

namespace {

void reportLine(StatusCode code, const std::string& name, const std::string& text) {
  reportStatus(code);
  debugLine(Component::LogInterpreter, name + " -> {" + text + "}");
}

}  // namespace

// `position` carries the end of one field to the start of the next, so the rules must run in
// order.
LogInterpreter::Match LogInterpreter::matchSection(const common::TextLine& line,
                                                   std::int32_t section) {
  LogRule* rule = protocol_.firstRule(section);
  if (rule == nullptr) return Match::NoSection;
  bool matched = false;
  std::int32_t position = 0;
  for (; rule != nullptr; rule = protocol_.nextRule(section)) {
    runStatus().line = line.number;
    if (!rule->parseLogField(line.text, position)) return Match::NoMatch;
    // A rule whose test leaves -1 neither rejects nor confirms the section; a section made only of
    // such rules does not match.
    int result = -1;
    if (!rule->test(result)) {
      debugLine(Component::LogInterpreter, "processing log line failed", line);
      return Match::NoSection;  // ends the trying of sections for this line
    }
    if (result == 0) return Match::NoMatch;
    if (result == 1) matched = true;
  }
  return matched ? Match::Matched : Match::NoMatch;
}

void LogInterpreter::interpretLine(const common::TextLine& line) {
  bool anyMatched = false;
  for (std::int32_t section = 0;; ++section) {
    Match match = matchSection(line, section);
    if (match == Match::NoSection) break;
    if (match == Match::NoMatch) continue;
    anyMatched = true;
    const std::string& name = protocol_.firstRule(section)->sectionName();
    if (name == "SMEM") {
      reportLine(StatusCode::SMEM, name, line.text);
    } else if (name == "SNOS") {
      reportLine(StatusCode::SNOS, name, line.text);
    } else if (name == "SOK") {
      reportLine(StatusCode::SOK, name, line.text);
    } else if (name == "EXCLUDE") {
      debugLine(Component::LogInterpreter, name + " -> {" + line.text + "}");
    }
  }
  // Also reached when a macro failure ended the loop before any section matched.
  if (!anyMatched) reportLine(StatusCode::SOTH, "SOTH", line.text);
}

bool LogInterpreter::interpret(const common::TextLineList& lines) {
  // Lines are counted before trimming: a log holding only blank lines skips this branch and
  // reports nothing.
  if (lines.empty()) {
    reportStatus(StatusCode::SOK);
    debugLine(Component::LogInterpreter, "SOK");
    return true;
  }
  for (const common::TextLine& line : lines) {
    runStatus().line = line.number;
    common::TextLine trimmed{line.number, std::string(common::trimBlanks(line.text))};
    if (trimmed.text.empty()) continue;
    interpretLine(trimmed);
  }
  return true;
}

}  // namespace engine
