#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_line_list.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

/// The rules of one definition file. Destroying a protocol destroys its rules.
class Protocol {
 public:
  Protocol() = default;
  virtual ~Protocol() = default;
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  /// Replaces the rules by those of `lines`. An empty list is no error.
  virtual bool read(const common::TextLineList& lines) = 0;

  /// The name under which the protocol was loaded (set by its loader).
  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string name) { fileName_ = std::move(name); }

 private:
  std::string fileName_;
};

/// How a kind of protocol writes its section headers.
struct SectionForm {
  Component component;             ///< whose name the protocol's debug lines carry
  const char* defaultSection;      ///< the section of rules before the first header
  bool defaultTerminatorRequired;  ///< for rules before the first header
  bool nameOnly;                   ///< "[NAME]" (any text) instead of "[NAME, FORMAT]"
};

/// True for a trimmed line that begins with "[" and holds a "]" after its
/// second character.
bool isSectionHeader(std::string_view trimmedLine);

/// Reads a section header. "[NAME, FORMAT]": the first token (not empty) is
/// the name, the first character of the second token, in lower case, must
/// be "r" (terminators required) or "w" (not required); false otherwise.
/// "[NAME]": the whole trimmed text between the brackets; never false.
bool parseSectionHeader(std::string_view trimmedLine, bool nameOnly, std::string& name,
                        bool& terminatorRequired);

/// Parses `line` as a rule of kind RuleT and, when it is one, appends it to
/// `rules` as rule `number` of the section `section` numbered
/// `sectionNumber`. nullptr, with nothing appended, for a line that is not
/// a rule (the rule has reported it).
template <class RuleT>
RuleT* appendRule(std::vector<std::unique_ptr<RuleT>>& rules, const common::TextLine& line,
                  bool terminatorRequired, const std::string& section, std::int32_t sectionNumber,
                  std::int32_t number) {
  auto rule = std::make_unique<RuleT>();
  if (!rule->parse(line, terminatorRequired)) return nullptr;
  rule->setSection(section);
  rule->setSectionNumber(sectionNumber);
  rule->setNumber(number);
  rule->setLineNumber(line.number);
  rules.push_back(std::move(rule));
  return rules.back().get();
}

/// A protocol whose rules, all of kind `RuleT`, are grouped into sections:
/// source, target and log definitions.
template <class RuleT>
class SectionedProtocol : public Protocol {
 public:
  explicit SectionedProtocol(SectionForm form) : form_(form) {}

  /// Reads the rules section by section. Rules before the first header
  /// belong to the default section, number -1; headers count from 0 and
  /// restart the rule numbers. A faulty rule line is reported by the rule,
  /// takes no number and is dropped. A malformed header writes "wrong
  /// section format" and fails at once, keeping the rules read so far.
  bool read(const common::TextLineList& lines) override;

  const std::vector<std::unique_ptr<RuleT>>& rules() const { return rules_; }

  /// True when a rule line of `section` (upper case) was dropped while the
  /// file was read: the section's fields no longer line up with the file's
  /// intent, so a translation must not use it.
  bool lostRuleIn(std::string_view section) const {
    return std::find(sectionsLosingRules_.begin(), sectionsLosingRules_.end(), section) !=
           sectionsLosingRules_.end();
  }

 protected:
  /// Hook for kinds whose rules need to know their protocol.
  virtual void adopt(RuleT& /*rule*/) {}

  std::vector<std::unique_ptr<RuleT>> rules_;

 private:
  SectionForm form_;
  std::vector<std::string> sectionsLosingRules_;  // few: a list beats a set
};

template <class RuleT>
bool SectionedProtocol<RuleT>::read(const common::TextLineList& lines) {
  rules_.clear();
  sectionsLosingRules_.clear();
  if (lines.empty()) {
    debugLine(form_.component, "no data lines available");
    return true;
  }
  std::string section = form_.defaultSection;
  bool terminatorRequired = form_.defaultTerminatorRequired;
  std::int32_t sectionNumber = -1;
  std::int32_t ruleNumber = 0;
  runStatus().section.clear();

  for (const common::TextLine& line : lines) {
    runStatus().line = line.number;
    std::string_view trimmed = common::trimBlanks(line.text);
    if (isSectionHeader(trimmed)) {
      std::string name;
      bool required = terminatorRequired;
      if (!parseSectionHeader(trimmed, form_.nameOnly, name, required)) {
        debugLine(form_.component, "wrong section format", line);
        return false;
      }
      runStatus().section = name;
      section = common::toUpperAscii(name);
      if (!form_.nameOnly) terminatorRequired = required;
      ++sectionNumber;
      ruleNumber = 0;
      continue;
    }
    if (RuleT* rule =
            appendRule(rules_, line, terminatorRequired, section, sectionNumber, ruleNumber)) {
      ++ruleNumber;
      adopt(*rule);
    } else if (!trimmed.empty() && trimmed[0] != '#' && !lostRuleIn(section)) {
      sectionsLosingRules_.push_back(section);
    }
  }
  return true;
}

}  // namespace engine
