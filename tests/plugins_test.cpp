// The conversion plug-ins run as programs on small files, as the engine runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::runProgram;
using testing_support::TempFolder;

// Runs the plug-in programs listpad13, listpad26, hourfill, tagfill and tagdept as separate
// processes and checks their exit codes and what they leave in the file named by -o. Most tests go
// through runOn, which puts the input in out.txt, starts the program in that folder and reads the
// same file back, so input and result share one name. padLine, hourRecord and filler build the
// records, and tables of cases pair each input with its exact expected bytes. US is joined with +
// because an escape written as "\x1fAB" would take the A and B as further hex digits.
const std::string US = "\x1f";

// The file is read back whatever the exit code, so a case can also show that a failing run left it
// as it was.
struct PlugInResult {
  int exitCode;
  std::string output;  // the -o file afterwards
};

// Runs `program` in a fresh folder whose out.txt holds `contents`, with the
// engine's arguments (or `arguments` when given).
PlugInResult runOn(const std::string& program, const std::string& contents,
                   std::vector<std::string> arguments = {}, TempFolder* reuse = nullptr) {
  TempFolder own;
  // A caller passes `reuse` when the program needs other files beside out.txt, or when the folder
  // is to be looked at after the run.
  TempFolder& folder = reuse != nullptr ? *reuse : own;
  folder.write("out.txt", contents);
  // An empty list stands for the usual arguments, so a run with no arguments at all cannot be
  // asked for through this helper.
  if (arguments.empty()) {
    arguments = {"-i", ".\\in.txt", "-c", ".\\cfg.txt", "-o", ".\\out.txt", "-l", ".\\log.txt"};
  }
  int code = runProgram(program, folder.path(), arguments);
  return {code, folder.read("out.txt")};
}

// A line of `count` comma-separated fields: the second "25" (or `kind`),
// the 12th and 13th as given, the others their position.
std::string padLine(int count, const std::string& twelfth, const std::string& thirteenth,
                    const std::string& kind = "25") {
  std::string line;
  for (int i = 1; i <= count; ++i) {
    // padLine(13, "X", "Y") gives 1,25,3,4,5,6,7,8,9,10,11,X,Y. With a count of 12 the
    // `thirteenth` argument is not used.
    std::string value = i == 2    ? kind
                        : i == 12 ? twelfth
                        : i == 13 ? thirteenth
                                  : std::to_string(i);
    // The comma goes in front of each field but the first, so empty fields at the end still count:
    // padLine(13, "", "") ends in "11,,".
    line += (i == 1 ? "" : ",") + value;
  }
  return line;
}

TEST(PlugInsTest, CommandLineErrorsTouchNothing) {
  struct Case {
    const char* program;
    // The list padders report the other way round from the rest: 0 is their failure and 1 their
    // success, as ColonListPadding shows.
    int failureCode;
  } cases[] = {{"listpad26", 0}, {"listpad13", 0}, {"hourfill", 1}, {"tagfill", 1}, {"tagdept", 1}};
  // In turn: an unknown option, an option without its value, the same after a good -o, a misspelt
  // option and a bare name. The first and third name out.txt correctly before the mistake, so a
  // program must check the whole command line before it writes.
  const std::vector<std::string> badLines[] = {{"-o", ".\\out.txt", "-x", "y"},
                                               {"-o"},
                                               {"-o", ".\\out.txt", "-i"},
                                               {"-oo", ".\\out.txt"},
                                               {"out.txt"}};
  for (const Case& c : cases) {
    for (const auto& arguments : badLines) {
      // The text has the 53U prefix and four-digit hour that hourfill acts on, so going ahead in
      // spite of the arguments could show in its output.
      PlugInResult result = runOn(c.program, "53U0100" + US + "\r\n", arguments);
      EXPECT_EQ(result.exitCode, c.failureCode) << c.program << " " << arguments[0];
      EXPECT_EQ(result.output, "53U0100" + US + "\r\n") << c.program;
    }
  }
}

TEST(PlugInsTest, AFileThatCannotBeReadFails) {
  struct Case {
    const char* program;
    int failureCode;
  } cases[] = {{"listpad26", 0}, {"listpad13", 0}, {"hourfill", 1}, {"tagfill", 1}, {"tagdept", 1}};
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("cfg.txt", "");
    folder.write("out/keep", "");  // a folder opens, but cannot be read
    // runOn would write and read out.txt as a plain file, so the program is started directly here
    // with a folder as its -o.
    EXPECT_EQ(runProgram(c.program, folder.path(), {"-c", ".\\cfg.txt", "-o", ".\\out"}),
              c.failureCode)
        << c.program;
  }
}

TEST(PlugInsTest, ColonListPadding) {
  const std::string thirteen = padLine(13, "X", "Y");
  // Field 12 is filled up to three colons and field 13 to eleven, that is 4 and 12 items: "X"
  // becomes "X:::". A longer list such as "1:2:3:4:5" is not cut, but a field after the 13th is
  // dropped by listpad13.
  const std::string padded13 = padLine(13, "X:::", "Y:::::::::::") + "\r\n";
  struct Case {
    const char* program;
    std::string contents;
    // A line of kind 25 with too few fields gives 0 and leaves the file alone. An empty file, or
    // one without any CR LF, gives 1 and is left alone too.
    int exitCode;
    std::string output;
  } cases[] = {
      {"listpad13", thirteen + "\r\n", 1, padded13},
      {"listpad13", padLine(14, "a:b", "") + "\r\n", 1,
       padLine(13, "a:b::", ":::::::::::") + "\r\n"},
      {"listpad13", padLine(13, "1:2:3:4:5", "x") + "\r\n" + thirteen, 1,
       padLine(13, "1:2:3:4:5", "x:::::::::::") + "\r\n"},  // the unterminated last line is dropped
      {"listpad13", padLine(13, "", "", "26") + "\r\n" + thirteen + "\r\n", 1,
       padLine(13, "", "", "26") + "\r\n" + thirteen + "\r\n"},  // another kind: untouched
      {"listpad13", padLine(12, "X", "") + "\r\n", 0, padLine(12, "X", "") + "\r\n"},
      {"listpad13", "", 1, ""},
      {"listpad13", thirteen + "\n" + thirteen + "\n", 1, thirteen + "\n" + thirteen + "\n"},
      {"listpad26", "no line end", 1, "no line end"},  // no whole line: untouched
      {"listpad26", padLine(26, "", "") + "\r\n", 1, padLine(26, ":::", ":::::::::::") + "\r\n"},
      {"listpad26", thirteen + "\r\n", 0, thirteen + "\r\n"},
  };
  for (const Case& c : cases) {
    PlugInResult result = runOn(c.program, c.contents);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.program << ": " << c.contents;
    EXPECT_EQ(result.output, c.output) << c.program << ": " << c.contents;
  }
}

std::string hourRecord(int hour, const std::string& value = "100") {
  char figures[8];
  // The hour is padded to four digits, so 100 becomes "53U0100". The buffer has room for hours up
  // to 2400 and the closing null.
  std::snprintf(figures, sizeof figures, "%04d", hour);
  return "53U" + std::string(figures) + US + value + US;
}

// The value passed on holds a separator of its own, so a filler has two fields after its hour,
// "900000000" and "K000", where a plain record has one.
std::string filler(int hour) { return hourRecord(hour, "900000000" + US + "K000"); }

TEST(PlugInsTest, HourFilling) {
  std::string all;
  for (int hour = 100; hour <= 2400; hour += 100) all += hourRecord(hour, "7");
  // The same 24 records, one to a line: hourfill joins them into a single line with one CR LF at
  // its end, even when no hour is missing.
  std::string allLines;
  for (int hour = 100; hour <= 2400; hour += 100) allLines += hourRecord(hour, "7") + "\r\n";

  std::string gaps = hourRecord(100) + hourRecord(200) + filler(300) + hourRecord(400);
  for (int hour = 500; hour <= 2400; hour += 100) gaps += filler(hour);
  // 0130 equals none of the full hours, so the fillers 0100 to 2300 come before it and only 2400
  // after it.
  std::string odd;
  for (int hour = 100; hour <= 2300; hour += 100) odd += filler(hour);
  odd += hourRecord(130) + filler(2400);
  // The second record, 0100, comes after 2400 and is copied behind it unchanged.
  std::string late;
  for (int hour = 100; hour <= 2300; hour += 100) late += filler(hour);
  late += hourRecord(2400) + hourRecord(100);  // nothing is filled after 2400

  struct Case {
    std::string contents;
    std::string output;
  } cases[] = {
      {hourRecord(100) + "\r\n" + hourRecord(200) + "\r\n" + hourRecord(400) + "\r\n",
       gaps + "\r\n"},
      {allLines, all + "\r\n"},
      {hourRecord(130) + "\r\n", odd + "\r\n"},
      {hourRecord(2400) + "\r\n" + hourRecord(100) + "\r\n", late + "\r\n"},
      {"12U0100\r\n", "12U0100\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    PlugInResult result = runOn("hourfill", c.contents);
    EXPECT_EQ(result.exitCode, 0) << c.contents;
    EXPECT_EQ(result.output, c.output) << c.contents;
  }
  // A 53 record too short to hold its hour fails, whereas a line of another kind, or an empty
  // file, passes through with exit code 0.
  EXPECT_EQ(runOn("hourfill", "53U01\r\n").exitCode, 1);
  EXPECT_EQ(runOn("hourfill", "53\r\n").exitCode, 1);
}

// A plug-in rewrites its file in place: the file keeps the mode it had.
TEST(PlugInsTest, ARewrittenFileKeepsItsMode) {
  TempFolder folder;
  folder.write("out.txt", hourRecord(2300) + "\r\n");
  // Set before the run, and narrower than the mode a new file usually gets, so a file replaced by
  // a fresh one would show in the last check.
  std::filesystem::permissions(folder.file("out.txt"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write);
  PlugInResult result = runOn("hourfill", hourRecord(2300) + "\r\n", {}, &folder);
  EXPECT_EQ(result.exitCode, 0);
  // The 2 is the CR LF. Without this check a program that wrote nothing would pass, since an
  // untouched file keeps its mode anyway.
  EXPECT_GT(result.output.size(), hourRecord(2300).size() + 2);  // the hours were filled
  EXPECT_EQ(std::filesystem::status(folder.file("out.txt")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PlugInsTest, HourFillingTrace) {
  TempFolder folder;
  runOn("hourfill", hourRecord(2300) + "\r\n", {}, &folder);
  std::string trace = folder.read("mydebug.txt");
  // The first hour expected is 100 and the record says 2300, so the trace must open with that
  // comparison and the first filler.
  EXPECT_TRUE(trace.starts_with(
      "Starting hour {100} current line hour {2300}\r\nMissing hour {100}, adding it...\r\n"))
      << trace;
  EXPECT_NE(trace.find("final hours: Starting hour {2400\r\nresult {"), std::string::npos) << trace;

  // Another user's link at the trace's fixed name is not written through;
  // the hours are filled all the same.
  TempFolder planted;
  planted.write("victim.txt", "keep");
  // The link has to be in place before the run, so that the program meets it when it opens its
  // trace.
  std::filesystem::create_symlink(planted.file("victim.txt"), planted.file("mydebug.txt"));
  PlugInResult result = runOn("hourfill", hourRecord(2300) + "\r\n", {}, &planted);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(planted.read("victim.txt"), "keep");
  // rfind with position 0 looks only at the start of the text, so this asks whether the output
  // begins with the filler for 0100.
  EXPECT_EQ(result.output.rfind(filler(100), 0), 0u) << result.output;
}

TEST(PlugInsTest, TagFilling) {
  // Missing tags are added with zero values in a fixed order, known ones keep their value and an
  // unknown one such as ZZ1 is dropped. A 0490 line comes out as 0491 or 0492, depending on its
  // tags. A line starting 0404X leaves the whole file as it was, even the 0406 line after it.
  struct Case {
    std::string contents;
    std::string output;
  } cases[] = {
      {"0404" + US + "KEY" + US + "AB+000001" + US + "AK+00000009" + US + "ZZ1" + US + "\r\n",
       "0404" + US + "KEY" + US + "AB+000001" + US + "AC+000000" + US + "AD+00000000" + US +
           "AF+00000000" + US + "AH+00000000" + US + "AI+000000" + US + "AJ+00000000" + US +
           "AK+00000009" + US + "\r\n"},
      {"0490" + US + "AA12" + US + "xx" + US + "\r\n",
       "0491" + US + "AA12" + US + "AB00" + US + "aa0000" + US + "ab000000" + US + "ac+000000" +
           US + "ad+00000000" + US + "ae+00000000" + US + "af+00000000" + US +
           "ag0000000000000000" + US + "\r\n"},
      {"0490" + US + "AC1" + US + "\r\n", "0492" + US + "AA0000" + US + "AB00" + US + "AC1" + US +
                                              "AD0000" + US + "AE000000" + US +
                                              "AF0000000000000000" + US + "AG+00000000" + US +
                                              "AH000" + US + "AJ+00000000" + US + "\r\n"},
      // The search covers the whole line: AC is found inside the value of AB.
      {"0407" + US + "K" + US + "AB+0ACX" + US + "\r\n",
       "0407" + US + "K" + US + "AB+0ACX" + US + "ACX" + US + "AD+000000" + US + "AE+000000" + US +
           "AS+00000000" + US + "AT+000000" + US + "\r\n"},
      {"9999 other\r\n0406" + US + "K\r\n", "9999 other\r\n0406" + US + "K" + US + "AB+000000" +
                                                US + "AC+00000000" + US + "AD+00000000" + US +
                                                "AE+00000000" + US + "AF+00000000" + US +
                                                "AG+00000000" + US + "TA00" + US + "\r\n"},
      {"9999 nothing to rebuild\r\n", "9999 nothing to rebuild\r\n"},
      {"0404X" + US + "K\r\n0406" + US + "K\r\n", "0404X" + US + "K\r\n0406" + US + "K\r\n"},
  };
  for (const Case& c : cases) {
    PlugInResult result = runOn("tagfill", c.contents);
    EXPECT_EQ(result.exitCode, 0) << c.contents;
    EXPECT_EQ(result.output, c.output) << c.contents;
  }
  // Three characters are too few for the four-digit code at the start of a line.
  EXPECT_EQ(runOn("tagfill", "040\r\n").exitCode, 1);
}

TEST(PlugInsTest, TagDepartment) {
  const std::string record0406 = "0406" + US + "K" + US + "AB+000000" + US + "AC+00000000" + US +
                                 "AD+00000000" + US + "AE+00000000" + US + "AF+00000000" + US +
                                 "AG+00000000" + US + "TA00" + US;
  // The port in the last field picks the line, and the first number of its second field is the
  // department: COM1 gives 12 and COM2 gives 7. The # line is passed over.
  const std::string config =
      "# scales\r\n\"1\",\"7;8\",\"T\",0,\"A\",0,0,\"lq\",\"x\",\"COM2\"\r\n"
      "\"2\",\"12;13\",\"T\",0,\"A\",0,0,\"lq\",\"y\",\"COM1\"\r\n";
  struct Case {
    std::string contents;
    // The contents of cfg.txt. Upper and lower case match, as "com1" finds COM1; a port that is
    // not in the configuration gives 1 and leaves the file alone.
    std::string port;
    int exitCode;
    // The 0406 records are joined into one line with a single department at its end, while each
    // 0404 record keeps its own line and department. The number is added without a separator
    // before it: "5555 kept" becomes "5555 kept7".
    std::string output;
  } cases[] = {
      {"0406" + US + "K\r\n0406" + US + "K\r\n0406" + US + "K\r\n", "com1\r\n", 0,
       record0406 + record0406 + record0406 + "12" + US + "\r\n"},
      {"0404" + US + "K\r\n0404" + US + "J\r\n", "COM2\r\n", 0,
       "0404" + US + "K" + US + "AB+000000" + US + "AC+000000" + US + "AD+00000000" + US +
           "AF+00000000" + US + "AH+00000000" + US + "AI+000000" + US + "AJ+00000000" + US +
           "AK+00000000" + US + "7" + US + "\r\n" + "0404" + US + "J" + US + "AB+000000" + US +
           "AC+000000" + US + "AD+00000000" + US + "AF+00000000" + US + "AH+00000000" + US +
           "AI+000000" + US + "AJ+00000000" + US + "AK+00000000" + US + "7" + US + "\r\n"},
      {"5555 kept\r\n", "COM2\r\n", 0, "5555 kept7" + US + "\r\n"},
      {"5555 kept\r\n", "COM9\r\n", 1, "5555 kept\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // No argument names config.cfg, so tagdept has to find it in its working folder; only the port
    // file is passed, with -c.
    folder.write("config.cfg", config);
    folder.write("cfg.txt", c.port);
    PlugInResult result = runOn("tagdept", c.contents, {}, &folder);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.contents;
    EXPECT_EQ(result.output, c.output) << c.contents;
  }
  // The port file is there but config.cfg is not, so the department cannot be looked up and the
  // run fails.
  TempFolder noConfig;
  noConfig.write("cfg.txt", "COM1\r\n");
  EXPECT_EQ(runOn("tagdept", "5555\r\n", {}, &noConfig).exitCode, 1);
}

}  // namespace
