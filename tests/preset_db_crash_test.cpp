// The PLU preset database must survive an engine killed at any moment of
// its write: the database name always carries a whole file, old or new.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include "common/record_file.h"
#include "tests/support/program_runner.h"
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

  // A first writer, left alone until it has written once, tells how long a
  // start and a write take on this machine (sanitizer builds are slower).
  auto started = std::chrono::steady_clock::now();
  {
    platform::ChildProcess writer;
    ASSERT_TRUE(testing_support::startProgram(writer, "preset_db_writer", store.path(), {}));
    for (int i = 0; i < 6000 && wholeDatabase(store) <= 3000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(writer.pid(), SIGKILL);
    ASSERT_TRUE(writer.waitFor(10000));
  }
  auto firstWrite = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  long last = wholeDatabase(store);
  ASSERT_GT(last, 3000) << "the first writer never got the database written";

  std::mt19937 random(12345);
  std::uniform_int_distribution<long> pause(1, 2 * firstWrite.count() + 1);
  for (int round = 0; round < testing_support::stressRounds(40, 10); ++round) {
    platform::ChildProcess writer;
    ASSERT_TRUE(testing_support::startProgram(writer, "preset_db_writer", store.path(), {}));
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    ASSERT_TRUE(::kill(writer.pid(), SIGKILL) == 0 || !writer.running());
    ASSERT_TRUE(writer.waitFor(10000));
    long count = wholeDatabase(store);
    ASSERT_GE(count, last) << "round " << round;
    last = count;
  }
}

}  // namespace
