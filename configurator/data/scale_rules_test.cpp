/*
 * Checks the scale rules on small stores built in memory and, for preset maps and protocols, on a
 * temporary folder. The scales come from one helper, so a test states only the number, sub-driver,
 * parameters and master that matter to it. Expected counts are the full range less the numbers or
 * ports taken.
 */
#include "configurator/data/scale_rules.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

// With the defaults the scale is a master, since `master` is 0; a slave needs both last arguments.
CScale scale(int number, std::string tag, std::vector<std::string> parameters, int master = 0,
             int slaveNumber = 1) {
  CScale made;
  made.number = number;
  made.departments = {1};
  made.typeName = "SKAP";
  made.subDriverTag = std::move(tag);
  made.name = "Scale " + std::to_string(number);
  made.parameters = std::move(parameters);
  made.master = master;
  made.slaveNumber = slaveNumber;
  return made;
}

TEST(ScaleRulesTest, ANewScaleTakesTheLowestFreeNumber) {
  CStoreData data;
  EXPECT_EQ(lowestFreeScaleNumber(data), 1);
  for (int number : {1, 3, 4}) data.addScale(scale(number, "net", {}));
  EXPECT_EQ(lowestFreeScaleNumber(data), 2);  // 1 to 4 with 2 deleted
  // After this loop each number from 1 to 99 has been added, so the search runs to its end and
  // finds nothing.
  for (int number = 2; number <= 99; ++number) data.addScale(scale(number, "net", {}));
  EXPECT_FALSE(lowestFreeScaleNumber(data).has_value());
}

TEST(ScaleRulesTest, MastersSlavesAndTheirNumbers) {
  CStoreData data;
  // Scale 1 is a network master with slave 2, scale 3 a master in another network, and scale 4 a
  // serial master with slaves 5 and 6.
  data.addScale(scale(1, "net", {"10.0.0.1", "1"}));
  data.addScale(scale(2, "net", {"10.0.0.7", "1"}, 1, 7));
  data.addScale(scale(3, "net", {"10.0.1.9", "1"}));
  data.addScale(scale(4, "lq30", {"COM2", "9600", "8", "1", "0"}));
  data.addScale(scale(5, "lq30", {"COM2", "9600", "8", "1", "0"}, 4, 2));
  data.addScale(scale(6, "lq30", {"COM5", "9600", "8", "1", "0"}, 4, 3));
  EXPECT_TRUE(hasSlaves(data, 1));
  EXPECT_FALSE(hasSlaves(data, 3));

  std::vector<CScale> masters = mastersFor(data, "net", 3);
  // Scale 2 is left out as a slave and scale 3 as the one asking, which leaves scale 1.
  ASSERT_EQ(masters.size(), 1u);
  EXPECT_EQ(masters[0].number, 1);
  // No scale has number 9, so neither network master is left out as the asking scale.
  EXPECT_EQ(mastersFor(data, "net", 9).size(), 2u);

  // Network: the last parts of 10.0.0.1 and 10.0.0.7 are taken, 10.0.1.9 is
  // another network; the scale's own address does not count.
  std::vector<int> network = freeSlaveNumbers(data, *data.scale(1), 9, true);
  EXPECT_EQ(network.front(), 2);
  // 255 numbers less the taken 1 and 7.
  EXPECT_EQ(network.size(), 253u);
  EXPECT_EQ(std::count(network.begin(), network.end(), 7), 0);
  EXPECT_EQ(std::count(network.begin(), network.end(), 9), 1);
  // Asked for scale 2 itself, its own 7 is free again and only 1 is taken: 255 - 1 = 254.
  EXPECT_EQ(freeSlaveNumbers(data, *data.scale(1), 2, true).size(), 254u);
  EXPECT_EQ(slaveAddress("10.0.0.1", 7), "10.0.0.7");

  // Serial: 2 to 65 but the numbers of the master's other slaves.
  std::vector<int> serial = freeSlaveNumbers(data, *data.scale(4), 6, false);
  // Scale 5 holds 2, while 3 is scale 6's own and so stays on offer; 3 to 65 makes 63 numbers.
  EXPECT_EQ(serial.front(), 3);
  EXPECT_EQ(serial.back(), 65);
  EXPECT_EQ(serial.size(), 63u);

  std::vector<std::string> ports = freeSerialPorts(data, 4);
  EXPECT_EQ(ports.size(), 17u);  // COM5 is scale 6's, COM2 scale 5's (and 4's own)
  EXPECT_EQ(std::count(ports.begin(), ports.end(), "COM5"), 0);
  // Number 0 belongs to no scale here, so the ports of all of them count as used.
  std::vector<std::string> forNewScale = freeSerialPorts(data, 0);
  EXPECT_EQ(std::count(forNewScale.begin(), forNewScale.end(), "COM2"), 0);
}

TEST(ScaleRulesTest, SlavesTakeTheirMastersFurtherParameters) {
  CScale master = scale(4, "lq30", {"COM2", "19200", "7", "2", "1"});
  CScale slave = scale(5, "lq30", {"COM3", "9600", "8", "1", "0"}, 4, 2);
  EXPECT_EQ(slaveParameters(slave, master),
            (std::vector<std::string>{"COM3", "19200", "7", "2", "1"}));
  master.parameters = {"10.0.0.1", "2"};
  // A master with two parameters passes on just its second, and the slave keeps its own first.
  EXPECT_EQ(slaveParameters(slave, master), (std::vector<std::string>{"COM3", "2"}));
  master.parameters = {"x", "y", "z"};
  EXPECT_TRUE(slaveParameters(slave, master).empty());
}

TEST(ScaleRulesTest, PresetMapsAndProtocolsComeFromTheStoreFolders) {
  testing_support::TempFolder folder;
  for (const char* name :
       {"presets/SKAP_84_A.txt", "presets/skap_84_fruit.TXT", "presets/SKAP_84_A.bmp",
        "presets/SKAP_60_B.txt", "presets/SKAPS_84_C.txt", "subdrivers/net/protocol/SKAP_1/plu.def",
        "subdrivers/net/protocol/skap_2_x", "subdrivers/net/protocol/LQ_1"}) {
    folder.write(name, "");
  }
  std::string store = folder.path() + "/";
  // The .bmp fails on its ending, SKAP_60 on its key count, and SKAPS_84 because the type must be
  // followed at once by "_".
  EXPECT_EQ(presetMapsOf(store, "Skap", 84), (std::vector<std::string>{"A", "FRUIT"}));
  EXPECT_TRUE(presetMapsOf(store, "SKAP", 48).empty());
  EXPECT_EQ(networkProtocolsOf(store, "net", "SKAP"), (std::vector<std::string>{"1", "2_x"}));
  // The store has no folder for this sub-driver, which gives an empty list and not a failure.
  EXPECT_TRUE(networkProtocolsOf(store, "lq30", "SKAP").empty());
}

}  // namespace
}  // namespace configurator
