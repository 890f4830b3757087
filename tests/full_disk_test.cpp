// A disk that fills up while the engine writes each kind of its files, on
// the demo store with its simulated scales: the engine reports the failure
// as its status lines and exit code say, goes on where it can, and what it
// did write is a whole part of what it meant to write. The small disk is a
// tmpfs where the machine lets us mount one, else a file-size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/delivery_journal.h"
#include "tests/support/demo_store.h"
#include "tests/support/small_disk.h"

namespace {

using testing_support::DemoStore;
using testing_support::SmallDisk;
using Lines = std::vector<std::string>;

constexpr std::size_t kDiskBytes = 8192;

// `count` PLUs for a department (1: the network scales 11 and 12, 2: the
// network scale 13 and the serial scale 21): an input work file of about 30
// bytes a PLU and scale.
std::string manyPlus(int count, int department = 1) {
  std::string lines;
  for (int plu = 0; plu < count; ++plu) {
    lines += "01N" + std::to_string(department * 1000 + 200 + plu) + ";ITEM " +
             std::to_string(plu) + ";100;" + std::to_string(department) + ";\r\n";
  }
  return lines;
}

// The sub-drivers of the store run without the file-size limit the engine
// may be under: their own files are not the ones tried here.
void liftLimitForSubDrivers(DemoStore& demo) {
  for (const char* program : {"net/skapeth", "lq30/lq30com", "skapc/skapcom"}) {
    std::filesystem::path path = demo.store().file(std::string("subdrivers/") + program);
    std::string name = path.filename().string();
    std::filesystem::rename(path, path.parent_path() / (name + "-real"));
    demo.store().write(std::string("subdrivers/") + program,
                       "#!/bin/sh\nulimit -S -f unlimited\nexec \"$0-real\" \"$@\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
}

TEST(FullDiskTest, TheOutputFileStopsTheSubDriverWithItsStatus) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  demo.store().write("plus.txt", manyPlus(400));
  ASSERT_EQ(demo.runEngine({"-i", "plus.txt"}), 0) << demo.read("log.txt");
  demo.store().write("read.txt", "01R0;;11\r\n");
  ASSERT_EQ(demo.runEngine({"-i", "read.txt", "-o", "whole.txt", "-l", "whole-log.txt"}), 0);
  std::string whole = demo.read("whole.txt");
  ASSERT_GT(whole.size(), kDiskBytes);

  SmallDisk disk(kDiskBytes);
  liftLimitForSubDrivers(demo);
  std::string output = disk.file("output.txt");
  EXPECT_EQ(
      SmallDisk::run(disk.command("kelvra", {"-i", "read.txt", "-o", output}), demo.store().path()),
      4)
      << demo.read("log.txt");
  // The scale's log was read first; then its answers could not be written.
  EXPECT_EQ(demo.crLfLines("log.txt"), (Lines{"SOK,net,0", "UD16," + output})) << disk.mounted();
  std::string written = disk.folder().read("output.txt");
  EXPECT_LE(written.size(), kDiskBytes);
  EXPECT_EQ(written, whole.substr(0, written.size())) << "what was written is the start";
}

TEST(FullDiskTest, ASubDriverInputFileStopsThatSubDriverAndTheOthersGoOn) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  SmallDisk disk(kDiskBytes);
  liftLimitForSubDrivers(demo);
  // The network sub-driver's work folder is on the small disk; its program
  // stays in the store.
  std::string program =
      std::filesystem::relative(demo.store().file("subdrivers/net/skapeth"), disk.file(""))
          .string();
  std::string drivers = demo.read("subdrivs.cfg");
  std::string entry = "\"./subdrivers/net/\",\"skapeth\"";
  drivers.replace(drivers.find(entry), entry.size(),
                  "\"" + disk.file("") + "\",\"" + program + "\"");
  demo.store().write("subdrivs.cfg", drivers);
  demo.store().write("input.txt", manyPlus(400) + demo.read("input.txt"));

  EXPECT_EQ(SmallDisk::run(disk.command("kelvra", {}), demo.store().path()), 4)
      << demo.read("log.txt");
  Lines log = demo.crLfLines("log.txt");
  EXPECT_EQ(log, (Lines{"US8," + disk.file("i_net_0.txt"), "SOK,lq30,0", "SOK,skapc,0"}))
      << disk.mounted();
  EXPECT_FALSE(demo.read("lq30-received.txt").empty());
}

TEST(FullDiskTest, TheRunLogCutShortStillEndsWithTheRunsExitCode) {
  // Scale 13 is not there: a scale problem, exit code 5. Each PLU of its
  // department 2 gives a status line and a debug line, which fill the log
  // long before the run ends.
  DemoStore demo({"--scale", "11", "--scale", "12"});
  ASSERT_TRUE(demo.ready());
  demo.store().write("input.txt", manyPlus(100, 2) + demo.read("input.txt"));
  SmallDisk disk(kDiskBytes);
  liftLimitForSubDrivers(demo);
  EXPECT_EQ(SmallDisk::run(disk.command("kelvra", {"-D", "-l", disk.file("log.txt")}),
                           demo.store().path()),
            5);
  std::string log = disk.folder().read("log.txt");
  EXPECT_GT(log.size(), kDiskBytes / 2);
  EXPECT_LE(log.size(), kDiskBytes);
  // Everything else of the run is done: the read-back of scale 11.
  EXPECT_EQ(demo.crLfLines("output.txt"),
            (Lines{"01A1001;BANANAS;199;1;11", "01A1002;APPLES JONAGOLD;249;1;11"}));
}

TEST(FullDiskTest, AJournalThatCannotTakeTheRunStaysAsItWasAndFailsTheRun) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  // A journal just under the size a file may have: the new one, with this
  // run added, cannot be written, and no other file of the run comes near it.
  constexpr std::size_t kLimit = 65536;
  common::DeliveryJournal journal;
  for (int run = 1; journal.text().size() < kLimit - 200; ++run) {
    journal.runs.push_back({run, "2026-12-17 06:00:00", "input.txt", 0});
    journal.scales.push_back({run, 11, "net", 13, 13, common::DeliveryResult::Delivered});
  }
  ASSERT_TRUE(journal.write(demo.store().file("journal.txt")));
  std::string before = demo.read("journal.txt");
  liftLimitForSubDrivers(demo);

  std::vector<std::string> command = {
      "/bin/sh", "-c",
      "ulimit -S -f " + std::to_string(kLimit / 512) + " && trap '' XFSZ && exec \"$0\" \"$@\"",
      testing_support::programPath("kelvra")};
  EXPECT_EQ(SmallDisk::run(command, demo.store().path()), 4);
  EXPECT_EQ(demo.crLfLines("log.txt"),
            (Lines{"SOK,net,0", "SOK,lq30,0", "SOK,skapc,0", "UD16,.\\journal.txt"}));
  EXPECT_EQ(demo.read("journal.txt"), before);
  for (const auto& entry : std::filesystem::directory_iterator(demo.store().path())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "journal.txt" || !name.starts_with("journal")) << name;
  }
}

}  // namespace
