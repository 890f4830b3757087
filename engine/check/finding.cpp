/*
 * Keeps a check's findings free of repeats, counts them by severity, puts them in order and
 * renders each as text. add() filters before it stores, so count() and sorted() work on findings
 * that are already unique.
 */
#include "engine/check/finding.h"

#include <algorithm>

namespace engine {

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Note:
      return "note";
    case Severity::Warning:
      return "warning";
    case Severity::Error:
      return "error";
  }
  return "error";
}

void Findings::add(Finding finding) {
  // Severity and quoted line are not part of the key: of two findings that differ only there, the
  // first one added stays.
  if (!seen_
           .insert(finding.file + '\n' + std::to_string(finding.line) + '\n' + finding.code + '\n' +
                   finding.text)
           .second) {
    return;
  }
  findings_.push_back(std::move(finding));
}

std::vector<Finding> Findings::sorted() const {
  std::vector<Finding> result = findings_;
  std::stable_sort(result.begin(), result.end(), [](const Finding& a, const Finding& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return result;
}

std::size_t Findings::count(Severity severity) const {
  return static_cast<std::size_t>(
      std::count_if(findings_.begin(), findings_.end(),
                    [severity](const Finding& finding) { return finding.severity == severity; }));
}

std::string formatFinding(const Finding& finding) {
  std::string text = finding.file;
  if (finding.line > 0) text += ":" + std::to_string(finding.line);
  text += ": ";
  text += severityName(finding.severity);
  text += ": " + finding.text + " [" + finding.code + "]\n";
  if (!finding.quoted.empty()) text += "    | " + finding.quoted + "\n";
  return text;
}

std::string storePath(std::string_view enginePath) {
  std::string path(enginePath);
  // Turned first, so that the loop below only has to look for "./": ".\.\a" becomes "././a" and
  // then "a".
  std::replace(path.begin(), path.end(), '\\', '/');
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path;
}

}  // namespace engine
