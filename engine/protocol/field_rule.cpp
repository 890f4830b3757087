/*
 * Cuts one field out of a line, by fixed length or up to a terminator, and keeps it as the rule's
 * value. The caller passes one position from rule to rule, and each successful cut moves it to
 * where the next field starts. parseField adds the option, the bounds check and the reports around
 * the bare cut.
 */
#include "engine/protocol/field_rule.h"

#include "common/field_tokenizer.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

bool FieldRule::cutField(std::string_view line, std::int32_t& position) {
  setOffset(position);
  data_.clear();
  fieldEnd_ = -1;
  auto size = static_cast<std::int64_t>(line.size());
  if (lengthType() == kFixed) {
    // Computed in 64 bits so that a large length cannot overflow. Length 5 at position 0 of "abcd"
    // gives last = 4, which passes; substr then stops at the end of the line.
    std::int64_t last = std::int64_t{position} + length() - 1;
    if (line.empty() || length() < 1 || position > size || last > size) return false;
    data_.assign(
        line.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length())));
    position += length();
    fieldEnd_ = position;
    return true;
  }
  if (lengthType() == kVariable) {
    if (position > size) return false;
    // Unlike the tokenizer, the search ignores double quotes.
    char separator = terminator().empty() ? '\0' : terminator()[0];
    std::size_t start = static_cast<std::size_t>(position);
    std::size_t end = line.find(separator, start);
    if (end == std::string_view::npos) end = line.size();
    common::decodeEscapes(common::trimBlanks(line.substr(start, end - start)), data_);
    // Without a separator, end is the line size, so the position lands one past it and the next
    // variable cut fails.
    position = static_cast<std::int32_t>(end + 1);
    fieldEnd_ = static_cast<std::int32_t>(end);
    return true;
  }
  return false;
}

void FieldRule::reportCutFailure(std::string_view line, std::int32_t position) const {
  runStatus().attribute = std::to_string(number());
  reportStatus(StatusCode::UM8);
  std::string text = lengthType() == kFixed ? "parsing fixed sized field failed -> {"
                                            : "parsing variable sized field failed -> {";
  text += line;
  text += "}, position={";
  text += std::to_string(position);
  text += "}";
  runLog().writeDebugLine(component(), text);
}

bool FieldRule::parseField(std::string_view line, std::int32_t& position) {
  fieldEnd_ = -1;
  if (optional()) return true;
  std::int32_t start = position;
  if (!cutField(line, position)) {
    reportCutFailure(line, start);
    return false;
  }
  if (!checkBounds(data_, component())) {
    // The position has already moved past the field by now, although the result is false.
    data_.clear();  // a value out of range is not kept
    return false;
  }
  return true;
}

}  // namespace engine
