#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_line.h"

namespace engine {

/// One field of a line as a definition file describes it: a rule line of
/// 13 comma-separated attributes, grouped into sections. The kinds of rule
/// add what they do with the field (cut it from a line, format a value).
class Rule {
 public:
  static constexpr int kNumeric = 1;
  static constexpr int kAlphanumeric = 2;
  static constexpr int kFixed = 1;
  static constexpr int kVariable = 2;
  static constexpr int kUndefined = 3;

  Rule() = default;
  virtual ~Rule() = default;
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  /// Fills the attributes from a rule line. An empty line or a comment fails
  /// silently. Any other failure records status UM11 with the attribute's
  /// name, writes the status line and the debug line "'<attribute>' missing"
  /// or "... out of range" with the line under "RULE". Kinds that compile
  /// a macro text extend this.
  virtual bool parse(const common::TextLine& line, bool terminatorRequired);

  void setSection(std::string upperCaseName) { sectionName_ = std::move(upperCaseName); }
  void setSectionNumber(std::int32_t number) { sectionNumber_ = number; }
  void setNumber(std::int32_t number) { number_ = number; }
  /// The rule's line in its definition file (0 for a rule made in memory).
  void setLineNumber(std::int32_t number) { lineNumber_ = number; }
  std::int32_t lineNumber() const { return lineNumber_; }

  /// Exact comparisons; callers pass upper-case text.
  bool sameSection(std::string_view name) const { return sectionName_ == name; }
  bool sameKey(std::string_view key) const { return key_ == key; }
  bool sameSectionNumber(std::int32_t number) const { return sectionNumber_ == number; }

  std::int32_t number() const { return number_; }
  std::int32_t offset() const { return offset_; }
  const std::string& sectionName() const { return sectionName_; }
  std::int32_t sectionNumber() const { return sectionNumber_; }
  std::int32_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& key() const { return key_; }
  std::int32_t dataType() const { return dataType_; }
  std::int32_t lengthType() const { return lengthType_; }
  std::int32_t length() const { return length_; }
  const std::string& terminator() const { return terminator_; }
  double minValue() const { return minValue_; }
  double maxValue() const { return maxValue_; }
  std::int32_t minLength() const { return minLength_; }
  std::int32_t maxLength() const { return maxLength_; }
  const std::string& pre() const { return pre_; }
  const std::string& defaultValue() const { return default_; }
  const std::string& post() const { return post_; }
  const std::string& option() const { return option_; }
  const std::string& macro() const { return macro_; }
  /// True when the option is "y": the field is left out of parsing and formatting.
  bool optional() const { return !option_.empty() && option_[0] == 'y'; }

 protected:
  /// Checks `value` against the bounds (numeric: min value <= x <= max value;
  /// alphanumeric: the length within min and max length). Out of range:
  /// status UM10 with the rule's number, the status line and a debug line
  /// under `component`; false.
  bool checkBounds(std::string_view value, int component) const;
  void setOffset(std::int32_t offset) { offset_ = offset; }

 private:
  void reset();
  bool parseAttributes(const common::TextLine& line, bool terminatorRequired);

  std::int32_t number_ = 0;
  std::int32_t lineNumber_ = 0;
  std::int32_t offset_ = 0;
  std::string sectionName_;
  std::int32_t sectionNumber_ = -1;
  std::int32_t id_ = 0;
  std::string name_;
  std::string key_;
  std::int32_t dataType_ = kUndefined;
  std::int32_t lengthType_ = kUndefined;
  std::int32_t length_ = 0;
  std::string terminator_;
  double minValue_ = -1.7E308;
  std::int32_t minLength_ = 0;
  double maxValue_ = 1.7E308;
  std::int32_t maxLength_ = 999;
  std::string pre_;
  std::string default_;
  std::string post_;
  std::string option_;
  std::string macro_;
};

/// Writes a bound of a range message: its integer part in decimal, stopped
/// at the ends of the 64-bit range (the default bounds of +-1.7E308 read
/// -9223372036854775808 and 9223372036854775807).
std::string boundText(double bound);

}  // namespace engine
