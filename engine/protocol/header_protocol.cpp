/*
 * Reads the header rules and the lookup tables behind them, then applies the rules to source
 * lines. parseLine must run before split when a rule has variable length, because the rules
 * themselves remember how much they consumed. The split adds up those lengths and does not look at
 * the line's content again.
 */
#include "engine/protocol/header_protocol.h"

namespace engine {

bool HeaderProtocol::read(const common::TextLineList& lines) {
  rules_.clear();
  table_.clear();
  if (lines.empty()) {
    debugLine(Component::HeaderProtocol, "no data lines available");
    return true;
  }
  runStatus().section.clear();
  const std::string section = "HEADER";
  bool acceptingRules = true;
  std::int32_t number = 0;
  for (const common::TextLine& line : lines) {
    runStatus().line = line.number;
    // Each line is offered to the table first; only what the table does not take can be a rule,
    // and the first line it takes ends the rules for good.
    if (table_.addLine(line.text, '#') != common::IniSettings::LineKind::Other) {
      acceptingRules = false;
      continue;
    }
    if (!acceptingRules) continue;
    if (appendRule(rules_, line, true, section, 0, number)) ++number;
  }
  return true;
}

bool HeaderProtocol::parseLine(common::TextLineRef line) {
  std::int32_t position = 0;
  for (const auto& rule : rules_) {
    if (!rule->parseField(line.text, position)) return false;
  }
  return true;
}

const HeaderRule* HeaderProtocol::findRule(std::string_view key) const {
  for (const auto& rule : rules_) {
    if (rule->sameKey(key)) return rule.get();
  }
  return nullptr;
}

std::size_t HeaderProtocol::splitPoint(std::string_view line) const {
  std::int64_t consumed = 0;
  for (const auto& rule : rules_) {
    std::int32_t length = rule->consumedLength();
    // One unknown length makes the whole sum meaningless, so there is no cut at all.
    if (length == -1) return 0;
    consumed += length;
  }
  auto size = static_cast<std::int64_t>(line.size());
  // 0 can stand for failure because a valid cut leaves at least one character on both sides.
  if (size == 0 || consumed <= 0 || consumed >= size) return 0;
  return static_cast<std::size_t>(consumed);
}

bool HeaderProtocol::split(const common::TextLine& line, common::TextLine& header,
                           common::TextLine& data) const {
  std::size_t cut = splitPoint(line.text);
  if (cut == 0) return false;
  header.number = line.number;
  header.text.assign(line.text, 0, cut);
  data.number = line.number;
  data.text.assign(line.text, cut, std::string::npos);
  return true;
}

}  // namespace engine
