// The store's sheet: which pages it shows, and a page that holds it.
#include "configurator/gui/vexo_prop_sheet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/profile_file.h"
#include "configurator/gui/base/vexo_strings.h"
#include "configurator/gui/pages/store/prop_store_font_size.h"
#include "configurator/gui/pages/store/prop_store_information.h"
#include "tests/support/qt_print.h"
#include "tests/support/vexo_pages_fixture.h"

namespace configurator {
namespace {

class StoreSheetTest : public testing_support::VexoPagesFixture {};

TEST_F(StoreSheetTest, TheStandardUserOnlySeesTheStoreInformation) {
  logIn(UserLevel::Standard);
  CPropStoreInformation page(context_, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(page.edit(i)->isEnabled()) << i;
  EXPECT_FALSE(page.combiBox()->isEnabled());
  EXPECT_TRUE(page.passwordButton()->isHidden());
  EXPECT_TRUE(page.settingsButton()->isHidden());
  CVexoPropSheet sheet(ItemKind::Store, context_);
  // Two of the five store pages are for elevated users only, which leaves three.
  EXPECT_EQ(sheet.count(), 3);
  EXPECT_EQ(sheet.page("Store font size"), nullptr);
  EXPECT_EQ(sheet.page("Store configuration"), nullptr);
}

TEST_F(StoreSheetTest, FontSizesAreKeptPerTypeAndAValueOf100HoldsThePage) {
  logIn(UserLevel::SystemOperator);
  data_.addScaleType({"SKAP", 84, ConnectionKind::Network, "net"});
  data_.addScaleType({"LQ30", 30, ConnectionKind::Serial, "lq30"});
  data_.addScaleType({"skap", 84, ConnectionKind::Serial, "skapc"});
  // Only two sizes are given; other boxes fall back to defaults, such as 2 for SKAPIngrFontSize2.
  folder_.write("vexo.ini", "[FontSize]\r\nSKAPIngrFontSize1=5\r\nLQ30PLUFontSize6=9\r\n");
  CVexoPropSheet sheet(ItemKind::Store, context_);
  auto* page = dynamic_cast<CPropStoreFontSize*>(sheet.page("Store font size"));
  ASSERT_NE(page, nullptr);
  // This runs tabChosen, which records the page in shown_ so that the later switch is checked
  // against it.
  sheet.setCurrentWidget(page);
  sheet.show();
  ASSERT_EQ(page->typeBox()->count(), 2);  // "skap" is "SKAP"
  EXPECT_EQ(page->edit(0)->text(), "5");
  EXPECT_EQ(page->edit(1)->text(), "2");
  EXPECT_EQ(page->edit(18)->text(), "20");

  // Box 3 is SKAPIngrFontSize4, as boxes count from 0 and keys from 1. The value is one above the
  // limit of 99, so both a change of tab and a change of type must be refused.
  page->edit(3)->setText("100");
  sheet.setCurrentIndex(0);
  EXPECT_EQ(sheet.currentWidget(), page);
  page->typeBox()->setCurrentIndex(1);
  EXPECT_EQ(page->typeBox()->currentIndex(), 0);
  // The message names the box among the 36, and the focus goes there.
  QString range = "SKAP, Ingredient font size 4: " + vexoString(221).arg(0).arg(99);
  // One message for each refused attempt; the return to the page must not add another.
  EXPECT_EQ(messages_, (QStringList{range, range}));
  EXPECT_EQ(sheet.focusWidget(), page->edit(3));

  page->edit(3)->setText("12");
  page->typeBox()->setCurrentIndex(1);
  EXPECT_EQ(page->edit(17)->text(), "9");
  common::ProfileFile settings;
  // The file is read while the page is still in front, so the values must be written before the
  // tab is left.
  ASSERT_TRUE(settings.load(folder_.file("vexo.ini")));
  EXPECT_EQ(settings.value("FontSize", "SKAPIngrFontSize4"), "12");
  // This key was not in the file written above, so defaults are saved as well.
  EXPECT_EQ(settings.value("LineWidth", "SKAPPLULineWidth6"), "20");
  sheet.setCurrentIndex(0);
  EXPECT_EQ(sheet.currentIndex(), 0);
  // Still the two earlier messages, so leaving with valid values is silent.
  EXPECT_EQ(messages_.size(), 2);
}

}  // namespace
}  // namespace configurator
