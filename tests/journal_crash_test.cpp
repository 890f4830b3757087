// The delivery journal must survive an engine killed at any moment of its
// write: the journal's name always carries a whole file, the old journal
// or the old one with the new run, never a part of a run.
#include <gtest/gtest.h>

#include "common/delivery_journal.h"
#include "tests/support/killed_writer.h"
#include "tests/support/stress_rounds.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// The number of runs of a whole journal (runs 1..n, each with its three
// scales and three lines), or -1.
long wholeJournal(const TempFolder& store) {
  common::DeliveryJournal journal;
  std::string error;
  if (!journal.read(store.file("journal.txt"), error)) return -1;
  auto runs = static_cast<long>(journal.runs.size());
  for (long i = 0; i < runs; ++i) {
    if (journal.runs[static_cast<std::size_t>(i)].number != i + 1) return -1;
  }
  if (journal.scales.size() != 3 * journal.runs.size() ||
      journal.lines.size() != 3 * journal.runs.size())
    return -1;
  return runs;
}

TEST(JournalCrashTest, KilledWritersLeaveAWholeJournal) {
  TempFolder store;
  common::DeliveryJournal initial;
  for (int run = 1; run <= 400; ++run) {
    initial.runs.push_back({run, "2026-12-18 06:00:00", "input.txt", 0});
    for (int scale = 1; scale <= 3; ++scale) {
      initial.scales.push_back({run, scale, "net", 1, 0, common::DeliveryResult::NotSent});
      initial.lines.push_back({run, scale, common::DeliveryResult::NotSent, scale, "reason",
                               "A LINE OF THE START", ""});
    }
  }
  ASSERT_TRUE(initial.write(store.file("journal.txt")));

  testing_support::KilledWriter writers("journal_writer", store.path(), 4711);
  ASSERT_TRUE(writers.firstWrite([&store] { return wholeJournal(store) > 400; }))
      << "the first writer never got the journal written";
  long last = wholeJournal(store);
  for (int round = 0; round < testing_support::stressRounds(40, 10); ++round) {
    ASSERT_TRUE(writers.killOnce());
    long runs = wholeJournal(store);
    ASSERT_GE(runs, last) << "round " << round;
    last = runs;
  }
}

}  // namespace
