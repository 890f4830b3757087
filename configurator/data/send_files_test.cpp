// The engine input file, the result read from a run log, and the print
// settings of the engine settings file.
#include <gtest/gtest.h>

#include "configurator/data/engine_input_file.h"
#include "configurator/data/engine_run.h"
#include "configurator/data/font_size_settings.h"
#include "configurator/data/result_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace configurator {
namespace {

using testing_support::crLf;

// Each case is one write() to the same open file, so the final text shows both which records were
// kept and that they stay in call order. Of the 15 cases 11 are written; the other four have a
// wrong number of fields or an unknown action.
TEST(EngineInputFileTest, WritesOnlyRecordsWithTheirExactFieldCount) {
  testing_support::TempFolder folder;
  CEngineInputFile input;
  ASSERT_TRUE(input.create(folder.file("in.txt")));
  struct Case {
    const char* action;
    const char* command;
    std::vector<std::string> fields;
    bool written;
  };
  const std::vector<Case> cases = {
      {"W", "PRESET", {"11", "1001", "3", "Apples"}, true},
      {"W", "PRESET", {"11", "1001", "3"}, false},
      {"W", "SCROLLTEXT", {"11", "2", "Fresh bread"}, true},
      {"W", "HEADER", {"11", "a", "b", "c"}, true},
      {"W", "FOOTER", {"11", "Thank you"}, true},
      {"W", "DATETIME", {"11", "15", "12", "2026", "02", "14", "05"}, true},
      {"W", "DATETIME", {"11", "15", "12", "2026", "02", "14"}, false},
      {"W", "CLERK", {"11", "3", "Eve \"E\""}, true},
      {"W", "PLU", {}, true},
      {"D", "PRESET", {"11", "3"}, true},
      {"D", "SCROLLTEXT", {"11"}, true},
      {"D", "CLERK", {"11"}, true},
      {"D", "CLERK", {}, false},
      {"D", "HEADER", {}, true},
      {"X", "CLERK", {"11"}, false},
  };
  int expected = 0;
  for (const Case& c : cases) {
    // write() returns true for a skipped record too, so its result does not tell whether a line
    // was added; recordsWritten() does.
    EXPECT_TRUE(input.write(c.action, c.command, c.fields)) << c.command;
    expected += c.written ? 1 : 0;
  }
  EXPECT_EQ(input.recordsWritten(), expected);
  // Closed before the file is read back, so that no record is still waiting in a buffer.
  ASSERT_TRUE(input.close());
  EXPECT_EQ(folder.read("in.txt"),
            crLf({R"("W","PRESET","11","1001","3","Apples")",
                  R"("W","SCROLLTEXT","11","2","Fresh bread")", R"("W","HEADER","11","a","b","c")",
                  R"("W","FOOTER","11","Thank you")",
                  R"("W","DATETIME","11","15","12","2026","02","14","05")",
                  R"("W","CLERK","11","3","Eve \"E\"")", R"("W","PLU")", R"("D","PRESET","11","3")",
                  R"("D","SCROLLTEXT","11")", R"("D","CLERK","11")", R"("D","HEADER")"}));
}

// An input file must not carry records over from the send before, so create() drops the old text
// even when nothing is written afterwards.
TEST(EngineInputFileTest, CreatingEmptiesTheFileAndFailsWhereNoFileCanBe) {
  testing_support::TempFolder folder;
  folder.write("in.txt", "old\r\n");
  CEngineInputFile input;
  ASSERT_TRUE(input.create(folder.file("in.txt")));
  ASSERT_TRUE(input.close());
  EXPECT_EQ(folder.read("in.txt"), "");
  EXPECT_FALSE(input.create(folder.path()));  // a folder
  // The parent folder does not exist, and create() does not make it.
  EXPECT_FALSE(input.create(folder.file("missing/in.txt")));
}

// Each log pins one part of the search: a trace line without a comma is compared whole and passed
// over, an unknown code does not stop the search, and of two known codes the first wins. For the
// second log that gives UD3, although SOK follows.
TEST(ResultTableTest, TheFirstStatusLineOfTheLogDecides) {
  struct Case {
    const char* log;
    const char* code;
    int text;
  };
  const std::vector<Case> cases = {
      {"SOK,net,0\r\nSNOS,lq30,0\r\n", "SOK", 190},
      {"14-12-2003 08:05:09 DBG: KLV - start\r\nUD3,net,1\r\nSOK,x\r\n", "UD3", 178},
      {"UD12,x\r\nSOK,net,0\r\n", "SOK", 190},  // UD12 is no code: the next line decides
      {"UD12,x\r\n", "UNKN", 204},
      {"US7\r\n", "UNKN", 204},        // the engine's break is not in the table
      {"sok,net,0\r\n", "UNKN", 204},  // case counts
      {"", "UNKN", 204},
      {"SMEM", "SMEM", 191},  // a last line without its line end
      {"trace\r\nSOTH,skap,0,l.txt,12\r\n", "SOTH", 193},
      {"US5,x\r\n", "US5", 189},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    folder.write("log.txt", c.log);
    std::optional<CResultEntry> result = CResultTable::resultOfLog(folder.file("log.txt"));
    // An empty log still has a result, UNKN; having no result at all is kept for a log that cannot
    // be opened, as checked after the loop.
    ASSERT_TRUE(result.has_value()) << c.log;
    EXPECT_EQ(result->code, c.code) << c.log;
    EXPECT_EQ(result->stringNumber, c.text) << c.log;
  }
  EXPECT_FALSE(CResultTable::resultOfLog(folder.file("missing.txt")).has_value());
}

TEST(ResultTableTest, EveryCodeHasItsText) {
  EXPECT_EQ(CResultTable::entryOf("UC1").stringNumber, 163);
  EXPECT_EQ(CResultTable::entryOf("UM9").stringNumber, 175);
  EXPECT_EQ(CResultTable::entryOf("UD1").stringNumber, 176);
  EXPECT_EQ(CResultTable::entryOf("SOTH").stringNumber, 193);
  // UM9 is known but UM10 is not, so it falls to the entry of UNKN with text 204: a code is not
  // matched by its beginning.
  EXPECT_EQ(CResultTable::entryOf("UM10").stringNumber, 204);
  EXPECT_TRUE(CResultTable::isSuccess(CResultTable::entryOf("SOK")));
  EXPECT_FALSE(CResultTable::isSuccess(CResultTable::entryOf("SMEM")));
}

// The arguments carry the file names exactly as VexoGui.ini has them, backslashes included, while
// pathOf() gives the path for opening the file from here. A change that resolved the names before
// passing them on would break the first half.
TEST(EngineRunTest, TheCommandLineNamesTheFilesAsTheSettingsGiveThem) {
  testing_support::TempFolder folder;
  folder.write("VexoGui.ini",
               "[files]\r\ninputfile=in.txt\r\noutputfile=out.txt\r\nlogfile=.\\logs\\log.txt\r\n"
               "progressfile=/tmp/p.txt\r\n");
  EngineRun run = EngineRun::of(folder.path() + "/");
  EXPECT_EQ(run.enginePath(), folder.path() + "/kelvra");
  EXPECT_EQ(run.arguments(), (std::vector<std::string>{"-G", "-i", "in.txt", "-o", "out.txt", "-l",
                                                       ".\\logs\\log.txt", "-p", "/tmp/p.txt"}));
  // A relative name is joined to the program directory, whereas the absolute /tmp/p.txt below is
  // left as it is.
  EXPECT_EQ(run.pathOf(run.inputFile), folder.path() + "/in.txt");
  EXPECT_EQ(run.pathOf(run.progressFile), "/tmp/p.txt");
}

// One index runs through four groups: 0 to 11 and 12 to 17 are font sizes, 18 to 29 and 30 to 35
// line widths. The cases take the first and last of each group, where a wrong offset would show;
// index 29 is the line width 29 - 18 + 1 = 12.
TEST(FontSizeSettingsTest, KeysFollowTheTypeNameInTheSettingsOrder) {
  struct Case {
    std::size_t index;
    const char* section;
    const char* key;
    int fallback;
  };
  const std::vector<Case> cases = {
      {0, "FontSize", "T1IngrFontSize1", 2},      {2, "FontSize", "T1IngrFontSize3", 2},
      {11, "FontSize", "T1IngrFontSize12", 2},    {12, "FontSize", "T1PLUFontSize1", 2},
      {17, "FontSize", "T1PLUFontSize6", 2},      {18, "LineWidth", "T1IngrLineWidth1", 20},
      {29, "LineWidth", "T1IngrLineWidth12", 20}, {30, "LineWidth", "T1PLULineWidth1", 20},
      {35, "LineWidth", "T1PLULineWidth6", 20},
  };
  for (const Case& c : cases) {
    FontSizeSettings::Key key = FontSizeSettings::keyOf("T1", c.index);
    EXPECT_EQ(key.section, c.section);
    EXPECT_EQ(key.name, c.key);
    EXPECT_EQ(key.fallback, c.fallback);
  }
}

// Follows the settings through a read, a range check, a write and a second read, beside a comment
// and a section that must survive the write.
TEST(FontSizeSettingsTest, ValuesAreReadWithDefaultsAndWrittenBesideTheRest) {
  testing_support::TempFolder folder;
  folder.write("vexo.ini",
               "; engine settings\r\n[STORE]\r\nNAME=Fresh\r\n[FontSize]\r\nSKAPIngrFontSize2=7\r\n"
               "skapplufontsize1=x\r\n[LineWidth]\r\nSKAPPLULineWidth6=-3\r\n");
  common::ProfileFile settings;
  ASSERT_TRUE(settings.load(folder.file("vexo.ini")));
  FontSizeSettings::Values values = FontSizeSettings::read(settings, "SKAP");
  // SKAPIngrFontSize1 is not in the file, so its default of 2 is used.
  EXPECT_EQ(values[0], 2);
  EXPECT_EQ(values[1], 7);
  // The key is found although its case differs, and its text "x" reads as 0; the default of 2 is
  // for a missing key only.
  EXPECT_EQ(values[12], 0);  // no number
  EXPECT_EQ(values[18], 20);
  EXPECT_EQ(values[35], -3);
  // Index 35 is the first one reported, so the 0 at index 12 counts as within range.
  EXPECT_EQ(FontSizeSettings::firstOutOfRange(values), 35u);
  values[35] = 99;
  EXPECT_FALSE(FontSizeSettings::firstOutOfRange(values));
  ASSERT_TRUE(FontSizeSettings::write(folder.file("vexo.ini"), "SKAP", values));
  ASSERT_TRUE(settings.load(folder.file("vexo.ini")));
  // All 36 values must come back the same, including those that were defaults at the first read.
  EXPECT_EQ(FontSizeSettings::read(settings, "SKAP"), values);
  EXPECT_EQ(settings.value("STORE", "NAME"), "Fresh");
  EXPECT_EQ(settings.lines().front(), "; engine settings");
  // write() changes an existing settings file only: for a missing one it fails and leaves none
  // behind.
  EXPECT_FALSE(FontSizeSettings::write(folder.file("missing.ini"), "SKAP", values));
  EXPECT_FALSE(folder.exists("missing.ini"));
}

// The fallback is used only when there is no value at all. A value that is present is read as far
// as its leading sign and digits go, so "12pt" gives 12, and both "" and "pt" give 0 instead of
// 20.
TEST(FontSizeSettingsTest, IntegersAreReadAsThePrivateProfileReadDid) {
  EXPECT_EQ(profileInteger(std::nullopt, 20), 20);
  EXPECT_EQ(profileInteger("", 20), 0);
  EXPECT_EQ(profileInteger("12", 20), 12);
  EXPECT_EQ(profileInteger("12pt", 20), 12);
  EXPECT_EQ(profileInteger("+4", 20), 4);
  EXPECT_EQ(profileInteger("-4", 20), -4);
  EXPECT_EQ(profileInteger("pt", 20), 0);
}

}  // namespace
}  // namespace configurator
