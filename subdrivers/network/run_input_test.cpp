/*
 * Checks option parsing, the scale table, the command lists and the line reader with literal input
 * and files in a temporary folder. The expected values pin down the edge cases: which lines are
 * ignored, which are kept although unusable, and in what order copied lines follow a scale's own.
 */
#include "subdrivers/network/run_input.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace network {
namespace {

using Lines = std::vector<std::string>;

TEST(ArgumentsTest, OptionsAndDefaults) {
  Arguments arguments;
  // With -d between two value options, the test shows that it takes no argument: otherwise "-c"
  // would be swallowed and "x.cfg" refused.
  ASSERT_TRUE(arguments.parse({"./net/skapeth", "-i", "in.txt", "-d", "-c", "x.cfg"}));
  EXPECT_EQ(arguments.input, "in.txt");
  EXPECT_EQ(arguments.configuration, "x.cfg");
  EXPECT_EQ(arguments.output, "output.txt");
  EXPECT_TRUE(arguments.debug);
  EXPECT_EQ(arguments.progress, "./net/progress.txt");
  // In turn: no value left, an option in place of the value, an unknown letter, a two-character
  // option name and a bare word.
  for (const Lines& wrong :
       {Lines{"skapeth", "-i"}, Lines{"skapeth", "-i", "-o"}, Lines{"skapeth", "-x", "a"},
        Lines{"skapeth", "--i", "a"}, Lines{"skapeth", "in.txt"}}) {
    EXPECT_FALSE(Arguments().parse(wrong)) << wrong[1];
  }
  EXPECT_EQ(programDirectoryOf("C:\\kelvra\\skapeth.exe"), "C:\\kelvra\\");
  EXPECT_EQ(programDirectoryOf("skapeth"), ".\\");
  EXPECT_EQ(usageLine("skapeth"),
            "Usage: skapeth [-i <inputfile>] [-o <outputfile>] [-l <logfile>] [-c <configfile>] "
            "[-p <progressfile>] [-d]");
}

TEST(ScaleTableTest, TakesTheLinesThatFitTheTable) {
  testing_support::TempFolder folder;
  folder.write("netwerk.cfg",
               "# scales\r\n"
               "  3,192.168.1.17,\"SKAP\",\"V2\"\r\n"
               "7,10.0.0.7,\"SKAP\"\r\n"           // three fields: ignored
               "8,10.0.0,\"SKAP\",\"V2\"\r\n"      // not an address: its session says so
               "64,10.0.0.64,\"SKAP\",\"V2\"\r\n"  // no such scale: ignored
               "9,10.0.0.9,\"SKAP\",\"V1\"\r\n"
               "09,10.0.0.99,\"SKAP\",\"V3\"\r\n");  // replaces scale 9
  ScaleTable scales;
  ASSERT_TRUE(scales.read(folder.file("netwerk.cfg")));
  EXPECT_EQ(scales[3].address, "192.168.1.17");
  EXPECT_EQ(scales[3].port, 2017);
  EXPECT_EQ(scales[3].protocol1 + "_" + scales[3].protocol2, "SKAP_V2");
  EXPECT_FALSE(scales[7].defined());
  EXPECT_EQ(scales[8].address, "10.0.0");
  // "09" and "9" are the same number, so the later line wins and the port is 2000 + 99.
  EXPECT_EQ(scales[9].port, 2099);
  EXPECT_EQ(scales[9].protocol2, "V3");
  // A file that cannot be opened is told apart from one without usable lines, for which read
  // returns true.
  EXPECT_FALSE(ScaleTable().read(folder.file("missing.cfg")));
}

TEST(CommandListsTest, SortsByScaleAndSpreadsLinesForEveryScale) {
  ScaleTable scales;
  scales.set(3, {"127.0.0.3", 2003, "A", "B"});
  scales.set(7, {"127.0.0.7", 2007, "A", "B"});
  CommandLists lists;
  lists.sort({"3,\"R\",25,1", "0,\"D\",25,0", "64,\"R\",25,1", "X,\"R\",25,1", "07,\"R\",25,2",
              "5,\"R\",25,1"});
  lists.spread(scales);
  EXPECT_EQ(lists[3], (Lines{"3,\"R\",25,1", "3,\"D\",25,0"}));
  // The scale's own line keeps its spelling "07", while the copy carries the number as
  // std::to_string writes it.
  EXPECT_EQ(lists[7], (Lines{"07,\"R\",25,2", "7,\"D\",25,0"}));
  EXPECT_EQ(lists[5], Lines{"5,\"R\",25,1"});  // its scale is undefined: the run answers EN2
  EXPECT_EQ(lists[CommandLists::kInvalid], (Lines{"64,\"R\",25,1", "X,\"R\",25,1"}));
  EXPECT_TRUE(lists[CommandLists::kEveryScale].empty());
  // Two lines each for scales 3 and 7, one for scale 5 and two invalid ones; the line for every
  // scale counts as its two copies.
  EXPECT_EQ(lists.total(), 7u);

  CommandLists noScales;  // a line for every scale while none is defined disappears
  noScales.sort({"0,\"D\",25,0"});
  noScales.spread(ScaleTable());
  EXPECT_EQ(noScales.total(), 0u);
}

TEST(ReadTextLinesTest, SkipsBlankAndCommentLinesAndCutsLongOnes) {
  testing_support::TempFolder folder;
  folder.write("in.txt", "\r\n  # note\r\n\t1,\"R\",25,1\r\nABCDEFGHIJ\r\nlast");
  // The empty line and the indented comment vanish, the tab does not count towards the five
  // characters, and "last" is taken without a line end.
  EXPECT_EQ(*readTextLines(folder.file("in.txt"), 5), (Lines{"1,\"R\"", "ABCDE", "last"}));
  EXPECT_FALSE(readTextLines(folder.file("none.txt"), 5).has_value());
}

}  // namespace
}  // namespace network
