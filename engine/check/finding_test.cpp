/*
 * Pins down the order of sorted findings, the count by severity, and the exact text of formatted
 * findings and store paths.
 */
#include "engine/check/finding.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FindingTest, SortedByFileThenLineKeepingTheOrderFound) {
  Findings findings;
  findings.add({"protocol/bo/plu.def", 7, Severity::Warning, "KC07", "second at 7", ""});
  findings.add({"config.cfg", 2, Severity::Error, "KC11", "config", ""});
  findings.add({"protocol/bo/plu.def", 3, Severity::Error, "KC01", "at 3", ""});
  findings.add({"protocol/bo/plu.def", 7, Severity::Note, "KC08", "third at 7", ""});
  findings.add({"protocol/bo/plu.def", 0, Severity::Note, "KC14", "whole file", ""});
  std::vector<std::string> order;
  for (const Finding& finding : findings.sorted()) order.push_back(finding.text);
  EXPECT_EQ(order, (std::vector<std::string>{"config", "whole file", "at 3", "second at 7",
                                             "third at 7"}));
  // KC08 and KC14 are the notes; counting does not depend on the sorting above.
  EXPECT_EQ(findings.count(Severity::Note), 2u);
}

TEST(FindingTest, FormatsWithAndWithoutLineAndQuote) {
  EXPECT_EQ(formatFinding({"protocol/bo/plu.def", 3, Severity::Error, "KC01",
                           "rule line dropped: 'id' missing", ",x,X"}),
            "protocol/bo/plu.def:3: error: rule line dropped: 'id' missing [KC01]\n    | ,x,X\n");
  EXPECT_EQ(formatFinding({"protocol/skap/log.def", 0, Severity::Warning, "KC15", "missing", ""}),
            "protocol/skap/log.def: warning: missing [KC15]\n");
  EXPECT_EQ(storePath(".\\protocol\\skap\\config\\confgen.def"),
            "protocol/skap/config/confgen.def");
}

}  // namespace
}  // namespace engine
