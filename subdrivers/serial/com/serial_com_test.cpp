#include <gtest/gtest.h>

#include "subdrivers/serial/com/run_files.h"
#include "subdrivers/serial/com/serial_log.h"
#include "subdrivers/serial/com/serial_program.h"
#include "subdrivers/serial/com/settings_table.h"
#include "tests/support/temp_folder.h"

namespace serial {
namespace {

TEST(SettingsTableTest, FirstEntryWinsAndTheTableHoldsFifty) {
  SettingsTable settings;
  ASSERT_TRUE(readCommandLine({"prog", "-i", "a.txt", "-x", "-i", "b.txt", "-d", "-o"}, settings));
  EXPECT_EQ(settings.word("INPUTFILE"), "a.txt");
  EXPECT_EQ(*settings.find("DEBUGLOG"), "-d");
  EXPECT_EQ(settings.find("OUTPUTFILE"), nullptr);  // -o without its value is skipped
  EXPECT_EQ(settings.find("VERBOSE"), nullptr);

  SettingsTable full;
  std::vector<std::string> arguments = {"prog"};
  for (int i = 0; i < 60; ++i) arguments.emplace_back("-d");
  EXPECT_FALSE(readCommandLine(arguments, full));

  SettingsTable values;
  values.add("BAUDRATE", " 19200 baud");
  values.add("PARITY", "even");
  values.add("DEVICE", std::string(80, 'x'));
  EXPECT_EQ(values.integer("BAUDRATE"), 19200);
  EXPECT_EQ(values.integer("PARITY"), std::nullopt);  // not a number: absent
  EXPECT_EQ(values.word("DEVICE")->size(), 63u);      // values are cut at 63
  EXPECT_EQ(leadingNumber("0101;A"), 101);
  EXPECT_EQ(leadingNumber("A51"), std::nullopt);
}

TEST(SerialProgramTest, ProgramDirectory) {
  EXPECT_EQ(programDirectoryOf("./lq/lq30com"), "./lq/");
  EXPECT_EQ(programDirectoryOf("\"C:\\\\drivers\\\\lq30com.exe\""), "C:\\\\drivers\\\\");
  EXPECT_EQ(programDirectoryOf("lq30com"), "");
}

// Lines end at CR; LFs at the start of a line are skipped; an empty line
// ends the input; a line longer than the buffer is cut and goes on as the
// next one; LF-only files are one long line.
TEST(InputFileTest, ReadsLinesAsTheSerialProgramsDo) {
  testing_support::TempFolder folder;
  folder.write("in.txt", "\n\nAB\r\nCDEFG\rH\nI\r\n\r\nJ\r\n");
  InputFile input;
  ASSERT_TRUE(input.open(folder.file("in.txt")));
  std::vector<int> progress;
  input.reportProgress([&progress](int percent) { progress.push_back(percent); });
  int cuts = 0;
  std::string line;
  std::vector<std::string> lines;
  while (input.next(4, line, [&cuts] { ++cuts; })) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"AB", "CDE", "FG", "H\nI"}));
  EXPECT_EQ(cuts, 1);
  input.close();
  EXPECT_EQ(progress, (std::vector<int>{22, 45, 54, 72, 81, 100}));  // of 22 bytes

  folder.write("lf.txt", "A\nB\n");
  ASSERT_TRUE(input.open(folder.file("lf.txt")));
  ASSERT_TRUE(input.next(1500, line, nullptr));
  EXPECT_EQ(line, "A\nB");  // the last LF is removed, the inner one stays
  EXPECT_FALSE(input.next(1500, line, nullptr));
}

TEST(SerialLogTest, VisibleFormsAndDates) {
  ProgramTraits named;
  named.namedControls = true;
  ProgramTraits plain;
  // STX, an address and a number, ETX, CR, a tab and a byte above 127.
  std::string bytes = "\x02" + std::string("ba00000AB") + "\x03\r\t\xE9";
  EXPECT_EQ(SerialLog(named).visible(bytes), "STX ba00000ABETX CR   ");
  EXPECT_EQ(SerialLog(plain).visible(bytes), " ba00000AB    ");
  EXPECT_EQ(SerialLog(named).visible(std::string(3000, 'x')).size(), 1999u);
  EXPECT_EQ(entryDate(2003, 6, 2, 14, 5, 9), "Mon Jun 02 14:05:09 2003");
  EXPECT_EQ(entryDate(2026, 12, 15, 0, 0, 0), "Tue Dec 15 00:00:00 2026");
}

}  // namespace
}  // namespace serial
