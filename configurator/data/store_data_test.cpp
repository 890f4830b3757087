/*
 * Checks how scales are ordered, counted by department and reduced to one, and how preset keys
 * change in the data while copies handed out stay apart from it.
 */
#include "configurator/data/store_data.h"

#include <gtest/gtest.h>

namespace configurator {
namespace {

TEST(StoreDataTest, ScalesByDepartmentAndTheReductionToOne) {
  CStoreData data;
  EXPECT_TRUE(data.addScale({3, {2, 1}, "T", 0, "A", 0, 1, "net", "Three", {}}));
  EXPECT_TRUE(data.addScale({1, {1}, "T", 0, "A", 0, 1, "net", "One", {}}));
  // Number 1 is taken, so department 9 and the name "Again" are dropped and "One" stays in front,
  // though added after scale 3.
  EXPECT_FALSE(data.addScale({1, {9}, "T", 0, "A", 0, 1, "net", "Again", {}}));
  EXPECT_EQ(data.scales().front().name, "One");
  EXPECT_EQ(data.scalesOfDepartment(1).size(), 2u);
  // Scale 3 lists department 1 second, so only scale 1 owns it.
  EXPECT_EQ(data.countScalesOwnedBy(1), 1);
  EXPECT_EQ(data.scaleNamed("Three")->number, 3);
  data.reduceToOwnDepartments();
  EXPECT_EQ(data.scale(3)->departments, std::vector<int>{2});
  EXPECT_EQ(data.scalesOfDepartment(1).size(), 1u);
}

TEST(StoreDataTest, PresetKeysAreSetAndClearedOnTheCopyHeld) {
  CStoreData data;
  ASSERT_TRUE(data.addPluPreset({4, 100, "PEARS", std::nullopt, ""}));
  CPluPreset copy = *data.pluPreset(4, 100);
  copy.pluName = "changed";  // a copy: the data keeps its own
  EXPECT_EQ(data.pluPreset(4, 100)->pluName, "PEARS");
  EXPECT_TRUE(data.setPresetKey(4, 100, 12, "PEAR"));
  EXPECT_EQ(data.pluPreset(4, 100)->key, 12);
  EXPECT_EQ(data.pluPresets(4).front().keyText, "PEAR");
  EXPECT_TRUE(data.clearPresetKey(4, 100));
  EXPECT_EQ(data.pluPreset(4, 100)->key, std::nullopt);
  // PLU 101 was not added for scale 4, and setting a key does not create it.
  EXPECT_FALSE(data.setPresetKey(4, 101, 1, ""));
}

}  // namespace
}  // namespace configurator
