/*
 * Turns one comma-separated definition line into a rule's attributes and later checks field values
 * against the rule's bounds. Attributes are read strictly in order, and the first faulty one is
 * reported and ends the parse. Those read before it keep their new values, so a rule whose parse
 * returned false must not be used. A value out of bounds is reported under another status, with
 * the rule's number in place of an attribute name.
 */
#include "engine/protocol/rule.h"

#include <cmath>
#include <cstdint>

#include "common/field_tokenizer.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

// Reports a faulty attribute: status UM11, its status line, and the debug
// line with the rule's source line.
bool reportAttribute(const char* attribute, const char* problem, const common::TextLine& line) {
  // Must be set before the status is reported, because the status line prints it, as in
  // "UM11,terminator".
  runStatus().attribute = attribute;
  reportStatus(StatusCode::UM11);
  debugLine(Component::Rule, std::string("'") + attribute + "' " + problem, line);
  return false;
}

bool missing(const char* attribute, const common::TextLine& line) {
  return reportAttribute(attribute, "missing", line);
}

bool outOfRange(const char* attribute, const common::TextLine& line) {
  return reportAttribute(attribute, "out of range", line);
}

bool inRange(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

}  // namespace

// Writes a bound as a whole number for messages, dropping the fraction: 9.9 gives "9". NaN and
// values beyond the 64-bit range are handled first, because casting them would be undefined; the
// default minimum of -1.7E308 thus prints as "-9223372036854775808".
std::string boundText(double bound) {
  if (std::isnan(bound)) return "0";
  if (bound <= -9223372036854775808.0) return "-9223372036854775808";
  if (bound >= 9223372036854775807.0) return "9223372036854775807";
  return std::to_string(static_cast<std::int64_t>(bound));
}

// The default bounds are wide open, so an empty bound token in the rule line sets no numeric limit
// and allows lengths from 0 to 999.
void Rule::reset() {
  name_.clear();
  key_.clear();
  terminator_.clear();
  pre_.clear();
  default_.clear();
  post_.clear();
  option_.clear();
  macro_.clear();
  id_ = 0;
  length_ = 0;
  dataType_ = kUndefined;
  lengthType_ = kUndefined;
  minValue_ = -1.7E308;
  maxValue_ = 1.7E308;
  minLength_ = 0;
  maxLength_ = 999;
}

bool Rule::parse(const common::TextLine& line, bool terminatorRequired) {
  reset();
  return parseAttributes(line, terminatorRequired);
}

bool Rule::parseAttributes(const common::TextLine& line, bool terminatorRequired) {
  std::string_view text = common::trimBlanks(line.text);
  // Blank lines and comments are not rules, but they are no errors either, so nothing is reported.
  if (text.empty() || text[0] == '#') return false;

  common::FieldTokenizer tokens(text, ',');
  std::string token;

  if (!tokens.next(token) || token.empty()) return missing("id", line);
  id_ = common::parseDecimalInt(token);
  if (!inRange(id_, 0, 9999)) return outOfRange("id", line);

  // Only an absent token fails here; an empty name is accepted, and so is an empty key below.
  if (!tokens.next(name_)) return missing("name", line);

  if (!tokens.next(token)) return missing("key", line);
  key_ = common::toUpperAscii(token);

  if (!tokens.next(token) || token.empty()) return missing("data type", line);
  dataType_ = common::parseDecimalInt(token);
  if (!inRange(dataType_, kNumeric, kAlphanumeric)) return outOfRange("data type", line);

  if (!tokens.next(token) || token.empty()) return missing("length type", line);
  lengthType_ = common::parseDecimalInt(token);
  if (!inRange(lengthType_, kFixed, kVariable)) return outOfRange("length type", line);

  bool fixed = lengthType_ == kFixed;
  // The sixth token has two meanings: a length for a fixed rule, a terminator for a variable one.
  // The length type must therefore be known by now.
  if (!tokens.next(token)) return missing(fixed ? "length" : "terminator", line);
  if (fixed) {
    if (token.empty()) return missing("length", line);
    length_ = common::parseDecimalInt(token);
    if (!inRange(length_, 0, 999)) return outOfRange("length", line);
  } else {
    if (terminatorRequired && token.empty()) return missing("terminator", line);
    terminator_ = token;
  }

  // The bounds: a real for numeric rules, a length of 0 to 999 otherwise;
  // an empty token keeps the default.
  bool numeric = dataType_ == kNumeric;
  // Reads one bound into the value or the length, depending on the data type. The pair that does
  // not apply keeps its defaults.
  auto readBound = [&](const char* valueName, const char* lengthName, double& value,
                       std::int32_t& length) {
    if (!tokens.next(token)) return missing(numeric ? valueName : lengthName, line);
    if (token.empty()) return true;
    if (numeric) {
      value = common::parseDecimalReal(token);
    } else {
      length = common::parseDecimalInt(token);
      if (!inRange(length, 0, 999)) return outOfRange(lengthName, line);
    }
    return true;
  };
  if (!readBound("min value", "min length", minValue_, minLength_)) return false;
  if (!readBound("max value", "max length", maxValue_, maxLength_)) return false;

  if (!tokens.next(pre_)) return missing("pre-fix", line);
  if (!tokens.next(default_)) return missing("default", line);
  if (!tokens.next(post_)) return missing("post-fix", line);

  if (!tokens.next(token)) return missing("option", line);
  // Checked before the letter itself, so "yes" is rejected rather than cut to "y". An empty option
  // is valid.
  if (token.size() > 1) return outOfRange("option", line);
  option_ = common::toLowerAscii(token);
  if (!option_.empty() && option_ != "n" && option_ != "y") {
    option_.clear();
    return outOfRange("option", line);
  }

  // The macro may be empty, but its comma must be there: "1,n,A,2,2,;,,,,,,," has 12 commas and so
  // just the 13 tokens needed.
  if (!tokens.next(macro_)) return missing("macro", line);
  return true;
}

// Both ends of the range are allowed. A numeric rule compares the value as a real, any other rule
// its number of characters. Since the message shows whole bounds, 10.2 against a maximum of 9.9 is
// reported with "max={9}".
bool Rule::checkBounds(std::string_view value, int component) const {
  std::string message;
  if (dataType_ == kNumeric) {
    double x = common::parseDecimalReal(value);
    if (x >= minValue_ && x <= maxValue_) return true;
    message = "'value' out of range -> {" + std::string(value) + "}, min={" + boundText(minValue_) +
              "}, max={" + boundText(maxValue_) + "}";
  } else {
    auto length = static_cast<std::int64_t>(value.size());
    if (length >= minLength_ && length <= maxLength_) return true;
    message = "'length' out of range -> {" + std::string(value) + "}, min={" +
              std::to_string(minLength_) + "}, max={" + std::to_string(maxLength_) + "}";
  }
  // This is the rule's position in its section, counted from 0, not the id from the rule line.
  runStatus().attribute = std::to_string(number_);
  reportStatus(StatusCode::UM10);
  runLog().writeDebugLine(component, message);
  return false;
}

}  // namespace engine
