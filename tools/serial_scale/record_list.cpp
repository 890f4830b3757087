/*
 * Holds records in a list, for their order, and indexes the numbered PLU write lines in a map from
 * number to list position. Loading and taking both add through put, which overwrites a PLU in its
 * place. A removal takes the record out of both containers, as a map entry left behind would point
 * at an erased record. Other insertions and removals leave a std::list iterator valid, which lets
 * the map keep them.
 */
#include "tools/serial_scale/record_list.h"

#include <algorithm>

namespace scale_sim {

namespace {

struct CodeAndNumber {
  std::string_view code;
  std::string_view number;  // the first field, as written
  bool numbered = false;    // the line has a first field (it may be empty)
};

CodeAndNumber splitLine(std::string_view line) {
  std::size_t end = line.find(';');
  if (end == std::string_view::npos) return {line, {}, false};
  std::string_view number = line.substr(end + 1);
  return {line.substr(0, end), number.substr(0, number.find(';')), true};
}

bool allFigures(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The key a PLU number is held by: figures without their leading zeros
// ("0" for zero), anything else as written.
std::string pluKey(std::string_view number) {
  if (!allFigures(number)) return std::string(number);
  // "007" gives first = 2 and the key "7"; "000" has no other figure and gives "0".
  std::size_t first = number.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(number.substr(first));
}

}  // namespace

void RecordList::load(std::string_view text) {
  records_.clear();
  plus_.clear();
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a closing LF the line was all that remained, so everything is dropped and the loop
    // ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    put(line);
  }
}

std::string RecordList::text() const {
  std::string text;
  for (const std::string& record : records_) {
    text += record;
    text += '\n';
  }
  return text;
}

void RecordList::put(std::string_view record) {
  CodeAndNumber parts = splitLine(record);
  // A bare write code without ";" has no number to be held by: it is kept as a plain record, which
  // no delete reaches.
  if (parts.code != codes_.write || !parts.numbered) {
    records_.emplace_back(record);
    return;
  }
  std::string key = pluKey(parts.number);
  auto held = plus_.find(key);
  if (held != plus_.end()) {
    *held->second = record;
    return;
  }
  plus_.emplace(std::move(key), records_.emplace(records_.end(), record));
}

void RecordList::removeEveryPlu() {
  for (auto& [key, at] : plus_) records_.erase(at);
  plus_.clear();
}

bool RecordList::take(std::string_view line) {
  CodeAndNumber parts = splitLine(line);
  if (parts.code == codes_.write) {
    put(line);
    return true;
  }
  if (parts.code != codes_.remove) return false;
  std::string key = pluKey(parts.number);
  // Comparing the key rather than the text makes "55;000" delete every PLU too.
  if (key == "0") {
    removeEveryPlu();
    return true;
  }
  auto held = plus_.find(key);
  if (held != plus_.end()) {
    records_.erase(held->second);
    plus_.erase(held);
  }
  return true;
}

std::vector<std::string> RecordList::answerTo(std::string_view request) const {
  CodeAndNumber parts = splitLine(request);
  std::string key = pluKey(parts.number);
  // "50;ALL" fails the figures test and "50;00" has the key "0", so both get every record.
  if (parts.code != codes_.read || !allFigures(key) || key == "0") {
    return {records_.begin(), records_.end()};
  }
  auto held = plus_.find(key);
  if (held == plus_.end()) return {};
  return {*held->second};
}

}  // namespace scale_sim
