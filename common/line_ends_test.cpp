/*
 * Runs a table of byte strings through firstLineEndFault and compares the kind and line of the
 * fault, or the lack of one.
 */
#include "common/line_ends.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(LineEndsTest, TheFirstPlaceWhereLinesStopEndingInCrLf) {
  using Kind = LineEndFault::Kind;
  struct Case {
    const char* bytes;
    std::optional<LineEndFault> fault;
  } cases[] = {
      {"", std::nullopt},
      {"a\r\nb\r\n", std::nullopt},
      {"a\rb\r\n", std::nullopt},  // a CR within a line is the line's own
      {"a\nb\n", LineEndFault{Kind::LfAlone, 1}},
      {"a\r\nb\r\nc\nd\r\n", LineEndFault{Kind::LfAlone, 3}},
      {"\n", LineEndFault{Kind::LfAlone, 1}},
      {"a\rb\r", LineEndFault{Kind::NoLineEnd, 1}},
      {"a\r\nb", LineEndFault{Kind::NoLineEnd, 2}},
      {"a\r\nb\r", LineEndFault{Kind::NoLineEnd, 2}},
  };
  // For "a\r\nb\r\nc\nd\r\n" two good lines raise the count to 3 before the bare LF is met.
  for (const Case& c : cases) {
    std::optional<LineEndFault> fault = firstLineEndFault(c.bytes);
    ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.bytes;
    // The ASSERT has shown that both are empty here, so there is nothing to compare.
    if (!fault) continue;
    EXPECT_EQ(fault->kind, c.fault->kind) << c.bytes;
    EXPECT_EQ(fault->line, c.fault->line) << c.bytes;
  }
}

}  // namespace
}  // namespace common
