/*
 * Checks how the rule iteration of a target protocol filters by section and how a skip count is
 * used up, including one that outlives its iteration.
 */
#include "engine/protocol/target_protocol.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::linesOf;
using testing_support::RunLogCapture;

// Joins the ids without a separator, which is unambiguous here because the ids are single digits.
std::string idsOfSection(TargetProtocol& protocol, const std::string& section) {
  std::string ids;
  for (const TargetRule* rule = protocol.firstRule(section); rule;
       rule = protocol.nextRule(section)) {
    ids += std::to_string(rule->id());
  }
  return ids;
}

TEST(TargetProtocolTest, IterationHonoursTheSkipCount) {
  RunLogCapture log;
  TargetProtocol protocol;
  ASSERT_TRUE(protocol.read(
      linesOf({"[A,w]", "1,n,K,2,2,,,,,,,,", "2,n,K,2,2,,,,,,,,", "3,n,K,2,2,,,,,,,,",
               "4,n,K,2,2,,,,,,,,", "[B,w]", "5,n,K,2,2,,,,,,,,", "6,n,K,2,2,,,,,,,,"})));
  EXPECT_EQ(idsOfSection(protocol, "A"), "1234");
  EXPECT_EQ(idsOfSection(protocol, "B"), "56");
  EXPECT_EQ(idsOfSection(protocol, "C"), "");

  ASSERT_NE(protocol.firstRule("A"), nullptr);
  protocol.setSkipCount(2);
  // The cursor stands after rule 1, so the count of 2 passes rules 2 and 3.
  EXPECT_EQ(protocol.nextRule("A")->id(), 4);

  // A count left over at the end is used up by the next iteration, on
  // rules of any section.
  ASSERT_EQ(protocol.firstRule("A")->id(), 1);
  protocol.setSkipCount(10);
  // Rules 2 to 6 use up 5 of the 10. The restart for section B then spends the other 5 on rules 1
  // to 5, which leaves only rule 6.
  EXPECT_EQ(protocol.nextRule("A"), nullptr);
  EXPECT_EQ(protocol.skipCount(), 5);
  EXPECT_EQ(idsOfSection(protocol, "B"), "6");
  EXPECT_EQ(protocol.skipCount(), 0);
}

}  // namespace
}  // namespace engine
