// The configuration program's data files must survive a save killed at any
// moment, or failing on a full disk: each file's name always carries a
// whole file, old or new.
#include <gtest/gtest.h>

#include "common/record_file.h"
#include "tests/support/killed_writer.h"
#include "tests/support/program_runner.h"
#include "tests/support/small_disk.h"
#include "tests/support/stress_rounds.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// The number of records of a whole file whose field `counted` runs 1, 2,
// 3, ... and whose records have `fields` fields; -1 for a broken file.
long wholeFile(const TempFolder& folder, const std::string& name, std::size_t fields,
               std::size_t counted) {
  std::string bytes = folder.read(name);
  if (!bytes.empty() && !bytes.ends_with("\r\n")) return -1;
  long count = 0;
  std::vector<std::string> record;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    if (common::RecordFile::parseRecordLine(bytes.substr(start, end - start), record) != 0 ||
        record.size() != fields || record[counted] != std::to_string(count + 1)) {
      return -1;
    }
    ++count;
  }
  return count;
}

TEST(StoreFilesCrashTest, KilledSavesLeaveEveryFileWhole) {
  TempFolder folder;
  const std::string departments = "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n";
  const std::string scales = "\"1\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\",\"One\"\r\n";
  folder.write("afd.cfg", departments);
  folder.write("config.cfg", scales);

  testing_support::KilledWriter writers("store_files_writer", folder.path(), 4321);
  ASSERT_TRUE(writers.firstWrite([&folder] { return wholeFile(folder, "clerk.dat", 2, 0) > 0; }))
      << "the first writer never saved";
  long clerks = wholeFile(folder, "clerk.dat", 2, 0);
  long presets = wholeFile(folder, "plupresets.dat", 5, 1);
  for (int round = 0; round < testing_support::stressRounds(40, 10); ++round) {
    int exitCode = 0;
    ASSERT_TRUE(writers.killOnce(&exitCode));
    EXPECT_NE(exitCode, 1) << "a file could not be read back, round " << round;
    long nowClerks = wholeFile(folder, "clerk.dat", 2, 0);
    long nowPresets = wholeFile(folder, "plupresets.dat", 5, 1);
    ASSERT_GE(nowClerks, clerks) << "round " << round;
    ASSERT_GE(nowPresets, presets) << "round " << round;
    clerks = nowClerks;
    presets = nowPresets;
    ASSERT_EQ(folder.read("afd.cfg"), departments);
    ASSERT_EQ(folder.read("config.cfg"), scales);
  }
}

TEST(StoreFilesCrashTest, AFullDiskFailsTheSaveAndLeavesEveryFileWhole) {
  // The writer saves one clerk and one PLU more each time until a save
  // fails for the full disk (exit code 2); every file is then a whole file
  // of an earlier save, the clerks and PLUs within one of each other.
  testing_support::SmallDisk disk(64 * 1024);
  const std::string departments = "\"1\",\"Fresh\"\r\n";
  const std::string scales = "\"1\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\",\"One\"\r\n";
  disk.folder().write("afd.cfg", departments);
  disk.folder().write("config.cfg", scales);
  EXPECT_EQ(
      testing_support::SmallDisk::run(disk.command("store_files_writer", {}), disk.folder().path()),
      2)
      << disk.mounted();
  long clerks = wholeFile(disk.folder(), "clerk.dat", 2, 0);
  long presets = wholeFile(disk.folder(), "plupresets.dat", 5, 1);
  EXPECT_GT(clerks, 100);
  EXPECT_GE(presets, clerks - 1);
  EXPECT_LE(presets, clerks + 1);
  EXPECT_EQ(disk.folder().read("afd.cfg"), departments);
  EXPECT_EQ(disk.folder().read("config.cfg"), scales);
}

}  // namespace
