#include "engine/run/run_journal.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Span = DataRecord::FieldSpan;

// The back office names the scales of a command in its last two fields.
TEST(RunJournalTest, AddressesALineToItsScaleAlone) {
  struct Case {
    const char* line;
    std::string department;  // as the record was sent
    std::string expected;
  } cases[] = {
      {"01N1001;BANANAS;199;1;", "1", "01N1001;BANANAS;199;1;12"},  // a department's scales
      {"06N15;12;2026;2;7;30;;0", "", "06N15;12;2026;2;7;30;;12"},  // every scale
      {"03N1;ANN;0;", "3", "03N1;ANN;3;12"},  // once for each department of every scale
      {"01D1003; 1 ;11", "1", "01D1003; 1 ;12"},
  };
  for (const Case& c : cases) {
    std::string_view line = c.line;
    std::size_t last = line.rfind(';');
    std::size_t before = line.rfind(';', last - 1);
    DataRecord::AddressFields fields{
        Span{static_cast<std::int32_t>(before + 1), static_cast<std::int32_t>(last)},
        Span{static_cast<std::int32_t>(last + 1), static_cast<std::int32_t>(line.size())},
        static_cast<std::int32_t>(line.size())};
    EXPECT_EQ(RunJournal::addressedTo(line, fields, 12, c.department), c.expected) << c.line;
  }
  // Fields not cut from this line: no line is made rather than a wrong one.
  DataRecord::AddressFields none;
  EXPECT_EQ(RunJournal::addressedTo("01N1;A;1;1;", none, 12, "1"), "");
  DataRecord::AddressFields joined{{}, Span{8, 9}, 30};  // cut from a longer, joined line
  EXPECT_EQ(RunJournal::addressedTo("01N1;A;1;1;", joined, 12, "1"), "");
}

}  // namespace
}  // namespace engine
