// The PLU preset database must survive an engine killed at any moment of
// its write: the database name always carries a whole file, old or new.
#include <gtest/gtest.h>

#include "common/record_file.h"
#include "tests/support/killed_writer.h"
#include "tests/support/stress_rounds.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// The number of entries of a whole database (PLUs 1..n in order), or -1.
long wholeDatabase(const TempFolder& store) {
  std::string bytes = store.read("plupresets.dat");
  if (!bytes.empty() && !bytes.ends_with("\r\n")) return -1;
  long count = 0;
  std::size_t start = 0;
  std::vector<std::string> fields;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    if (common::RecordFile::parseRecordLine(bytes.substr(start, end - start), fields) != 0)
      return -1;
    if (fields.size() != 5 || fields[1] != std::to_string(count + 1)) return -1;
    ++count;
  }
  return count;
}

TEST(PresetDbCrashTest, KilledWritersLeaveAWholeDatabase) {
  TempFolder store;
  std::string initial;
  for (int plu = 1; plu <= 3000; ++plu) {
    initial += "\"1\",\"" + std::to_string(plu) + "\",\"START\",\"\",\"\"\r\n";
  }
  store.write("plupresets.dat", initial);

  testing_support::KilledWriter writers("preset_db_writer", store.path(), 12345);
  ASSERT_TRUE(writers.firstWrite([&store] { return wholeDatabase(store) > 3000; }))
      << "the first writer never got the database written";
  long last = wholeDatabase(store);
  for (int round = 0; round < testing_support::stressRounds(40, 10); ++round) {
    ASSERT_TRUE(writers.killOnce());
    long count = wholeDatabase(store);
    ASSERT_GE(count, last) << "round " << round;
    last = count;
  }
}

}  // namespace
