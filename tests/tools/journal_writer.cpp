// Test tool: adds a run to ".\journal.txt" of the current folder again and
// again (three scales, a line not taken of each), until it is killed. The
// crash test kills it at random moments and checks that the journal is
// always whole.
#include <string>

#include "engine/run/run_journal.h"

int main() {
  for (;;) {
    engine::RunJournal journal;
    for (int scale = 1; scale <= 3; ++scale) {
      engine::DataRecord record;
      record.setScale(std::to_string(scale));
      record.setSubDriver("net");
      record.setTargetLine({scale, "A LINE LONG ENOUGH TO MAKE THE JOURNAL TAKE A WHILE TO WRITE"});
      journal.addNotHanded(record, common::DeliveryResult::NotSent, "no such sub-driver");
    }
    std::string error;
    if (!journal.addTo(".\\journal.txt", {0, common::journalTimeNow(), "input.txt", 4},
                       {1000000, std::int64_t{1} << 40}, error)) {
      return 1;
    }
  }
}
