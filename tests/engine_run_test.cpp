// The engine's run control seen from outside: exit codes, run log, progress file.
// The same on every system (the tests that hold the engine in its run are
// in engine_held_run_test.cpp).
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "tests/support/minimal_store.h"
#include "tests/support/program_runner.h"
#include "tests/support/run_log_capture.h"

namespace {

using testing_support::MinimalStore;
using testing_support::RunLogCapture;
using testing_support::runProgram;
using testing_support::TempFolder;

// The result holds the lines without their CR LF. Pass the name whenever the run was given -l, as
// the default reads log.txt.
std::vector<std::string> logLines(const MinimalStore& store, const std::string& name = "log.txt") {
  return RunLogCapture::splitCrLf(store.read(name));
}

// Debug lines without their timestamp, after checking its form.
std::vector<std::string> untimed(const std::vector<std::string>& lines) {
  // The pattern is anchored and includes DBG:, so status lines such as UC4 do not match and pass
  // through unchanged.
  static const std::regex timestamp(R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d DBG: )");
  std::vector<std::string> result;
  for (const std::string& line : lines) {
    if (std::regex_search(line, timestamp)) {
      // Date (10), blank, time (8) and blank make 20 characters, so the line that remains starts
      // at "DBG: ".
      result.push_back(line.substr(20));
    } else {
      result.push_back(line);
    }
  }
  return result;
}

TEST(EngineRunTest, InvalidCommandLinesExitWithTwoAndLeaveTheLogAlone) {
  // The last case is an option that needs a value and has none, placed after a valid -D: one bad
  // argument refuses the whole line.
  const std::vector<std::string> cases[] = {
      {"-i"}, {"-x"}, {"-DG"}, {"input.txt"}, {"-D", "-l"},
  };
  for (const auto& arguments : cases) {
    // A new store for each case, so a log or progress file can only come from that case's run.
    MinimalStore store;
    EXPECT_EQ(runProgram("kelvra", store.path(), arguments), 2) << arguments.back();
    EXPECT_FALSE(store.exists("log.txt"));
    EXPECT_FALSE(store.exists("progress.txt"));
  }
}

TEST(EngineRunTest, LogFileThatCannotBeCreatedExitsWithThree) {
  MinimalStore store;
  // The test never makes the folder missing, so the log has nowhere to go. This has its own exit
  // code, as no status line can be written.
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-l", ".\\missing\\log.txt"}), 3);
}

TEST(EngineRunTest, DefaultsRunQuietlyAndRemoveTheOutputFile) {
  MinimalStore store;
  store.write("output.txt", "old answers\r\n");
  // The old text makes the empty log below meaningful: the run must clear what an earlier run
  // left, not append to it.
  store.write("log.txt", "old log\r\n");
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("log.txt"), "");  // no debug lines without -D
  EXPECT_TRUE(store.exists("progress.txt"));
  EXPECT_FALSE(store.exists("output.txt"));
}

TEST(EngineRunTest, DebugLinesAreTimestampedCrLfLines) {
  MinimalStore store;
  ASSERT_EQ(runProgram("kelvra", store.path(), {"-D", "-l", "run.log"}), 0);
  std::string bytes = store.read("run.log");
  // Checked on the raw bytes, because the split lines no longer show whether the last one was
  // ended.
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  std::vector<std::string> lines = logLines(store, "run.log");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(
      lines[0], std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d DBG: KLV - Vexo Kelvra v1\.9\.)")))
      << lines[0];
  for (const std::string& line : lines) {
    // The whole line must match, so a status line among the debug lines fails here too. The class
    // allows blanks and hyphens for sources such as PLUG-IN MANAGER.
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d DBG: [A-Z -]+ - .*)")))
        << line;
  }
}

// A run that cannot start on its store files sends nothing: it must not end
// as a run that sent everything. Its status line names the file.
TEST(EngineRunTest, StartUpFailuresStopTheRunWithUC4NamingTheFile) {
  struct Case {
    const char* missingFile;
    std::vector<std::string> lines;  // after the version line
  } cases[] = {
      {"plugins.cfg",
       {"DBG: PLUG-IN MANAGER - error opening plug-in configuration file", "UC4,.\\plugins.cfg",
        "DBG: KLV - error initializing plug-in manager"}},
      {"config.cfg", {"UC4,.\\config.cfg", "DBG: KLV - error loading configuration file"}},
      {"subdrivs.cfg", {"UC4,.\\subdrivs.cfg", "DBG: KLV - error loading configuration file"}},
      {"vexo.ini",
       {"DBG: FILE - open error -> {.\\vexo.ini}", "UC4,.\\vexo.ini",
        "DBG: KLV - reading ini file failed"}},
  };
  for (const Case& c : cases) {
    MinimalStore store;
    store.write("output.txt", "kept\r\n");
    // Only one file is removed per case, so the status line can be tied to it.
    std::filesystem::remove(store.file(c.missingFile));
    EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 4) << c.missingFile;
    // The version line is expected first in every case: it is logged before any of these files
    // stops the run.
    std::vector<std::string> expected = {"DBG: KLV - Vexo Kelvra v1.9."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(untimed(logLines(store)), expected) << c.missingFile;
    EXPECT_TRUE(store.exists("output.txt")) << "the run stopped before deleting it";
  }

  // Started outside any store, as a back office started in the wrong folder
  // (the marker only keeps the engines of tests running beside it apart).
  TempFolder elsewhere;
  elsewhere.write("_vexo_no_lock_check.txt", "");
  EXPECT_EQ(runProgram("kelvra", elsewhere.path(), {}), 4);
  // With every store file absent only plugins.cfg is named: it is read first, and the run stops at
  // the first failure. Without -D the status line stands alone.
  EXPECT_EQ(elsewhere.read("log.txt"), "UC4,.\\plugins.cfg\r\n");
}

TEST(EngineRunTest, BadPlugInConfigurationStopsTheRun) {
  MinimalStore store;
  // Other tests load plug-ins spelled pre and PRE; the mixed-case Pre here ends in the invalid
  // type message.
  store.write("plugins.cfg", "\"bo\",\"Pre\",\"conv\",\"\",10\r\n");
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-D"}), 4);
  EXPECT_EQ(untimed(logLines(store)),
            (std::vector<std::string>{
                "DBG: KLV - Vexo Kelvra v1.9.", "DBG: PLUG-IN MANAGER - invalid plug-in type",
                "UC4,.\\plugins.cfg", "DBG: KLV - error initializing plug-in manager"}));
}

TEST(EngineRunTest, ProgressFileThatCannotBeCreatedGivesUS6AndExitCodeFour) {
  // Status lines do not depend on -D: the quiet run logs US6 alone, the debug run logs it between
  // the version line and the closing debug line.
  for (bool debug : {false, true}) {
    MinimalStore store;
    std::vector<std::string> arguments = {"-p", ".\\missing\\progress.txt"};
    if (debug) arguments.push_back("-D");
    EXPECT_EQ(runProgram("kelvra", store.path(), arguments), 4);
    std::vector<std::string> expected;
    if (debug) expected.push_back("DBG: KLV - Vexo Kelvra v1.9.");
    // The path comes back exactly as given on the command line. The pushes follow the order of the
    // log.
    expected.push_back("US6,.\\missing\\progress.txt");
    if (debug) expected.push_back("DBG: KLV - unable to create progress file");
    EXPECT_EQ(untimed(logLines(store)), expected);
  }
}

TEST(EngineRunTest, GuiCallerModeAndFileOptionsAreUsed) {
  MinimalStore store;
  // The configuration program's definitions are read from the folder gui.
  EXPECT_EQ(runProgram("kelvra", store.path(), {"-G"}), 4);
  // This failure shows that -G took effect, since a default run on the same store succeeds.
  EXPECT_EQ(logLines(store), std::vector<std::string>{"UM4,header.def"});
  // A definition holding nothing but a comment is enough for a run to end with 0.
  store.write("protocol/gui/header.def", "# gui\r\n");
  // Both files stem from the failed run above and must go, or the last two checks would find them
  // and fail.
  std::filesystem::remove(store.file("log.txt"));
  std::filesystem::remove(store.file("progress.txt"));
  store.write("answers.txt", "old\r\n");
  EXPECT_EQ(runProgram("kelvra", store.path(),
                       {"-G", "-o", "answers.txt", "-p", "dots.txt", "-l", "gui.log"}),
            0);
  // The file named by -o is deleted just as output.txt is by default.
  EXPECT_FALSE(store.exists("answers.txt"));
  EXPECT_TRUE(store.exists("dots.txt"));
  EXPECT_TRUE(store.exists("gui.log"));
  EXPECT_FALSE(store.exists("log.txt"));
  EXPECT_FALSE(store.exists("progress.txt"));
}

}  // namespace
