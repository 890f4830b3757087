// The network sub-driver run from outside against the simulated scales of
// tools/net_scale: the request bytes the scales got, the output, log and
// progress files, and the exit codes. Scale n of a test listens on the
// test's own loopback network, port 2000 + n, as "netwerk.cfg" says.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/file_system.h"
#include "tests/support/loopback_network.h"
#include "tests/support/network_run.h"
#include "tests/support/program_runner.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace {

using testing_support::crLf;
using testing_support::NetworkRun;
using testing_support::splitLines;
using testing_support::TempFolder;
using Lines = std::vector<std::string>;

const char* const kWriteApple = "5,\"W\",25,123,\"APPLE\",250";
const char* const kAppleRecord = "00 00 01 23 00 11 41 50 50 4C 45 20 20 20 00 02 50";

TEST(SkapethTest, WritesReadsAndDeletesWithEveryDebugLine) {
  NetworkRun run({5}, {5});
  ASSERT_TRUE(run.ready());
  Lines input = {kWriteApple,      "5,\"W\",25,7,\"PEAR\",",
                 "5,\"R\",25,123", "5,\"R\",25,0",
                 "5,D,25,123",     "5,D,25,0",
                 "5,\"R\",25,7"};
  ASSERT_EQ(run.drive(input, {"-d"}), 0);
  EXPECT_EQ(run.requests(5),
            (Lines{std::string("F1 25 ") + kAppleRecord,
                   "F1 25 00 00 00 07 00 11 50 45 41 52 20 20 20 20 00 00 00", "F0 25 00 00 01 23",
                   "F7 25 00 00 00 00", "F7 25 00 00 00 07", "F7 25 00 00 01 23",
                   "F3 25 00 00 01 23", "F2 25", "F0 25 00 00 00 07"}));
  EXPECT_EQ(run.output(), (Lines{"5,25,123,\"APPLE   \",250", "5,25,7,\"PEAR    \",0",
                                 "5,25,123,\"APPLE   \",250"}));
  auto sent = [](const std::string& bytes) { return "5,\"send bytes\",\"" + bytes + " \""; };
  auto got = [](const std::string& bytes) { return "5,\"received bytes\",\"" + bytes + " \""; };
  std::string apple = std::string(kAppleRecord);
  std::string pear = "00 00 00 07 00 11 50 45 41 52 20 20 20 20 00 00 00";
  EXPECT_EQ(run.log(), (Lines{"# SKAP ethernet driver version v1.10 (for Windows)",
                              "5,\"Successfully opened connection.\"",
                              sent("F1 25 " + apple),
                              got("06"),
                              std::string("5,\"success\",") + kWriteApple + " ",
                              sent("F1 25 " + pear),
                              got("06"),
                              "5,\"success\",5,\"W\",25,7,\"PEAR\", ",
                              sent("F0 25 00 00 01 23"),
                              got(apple),
                              sent("F7 25 00 00 00 00"),
                              got(pear),
                              sent("F7 25 00 00 00 07"),
                              got(apple),
                              sent("F7 25 00 00 01 23"),
                              got("E2"),
                              sent("F3 25 00 00 01 23"),
                              got("06"),
                              "5,\"success\",5,D,25,123 ",
                              sent("F2 25"),
                              got("06"),
                              "5,\"success\",5,D,25,0 ",
                              sent("F0 25 00 00 00 07"),
                              got("E2"),
                              "5,\"Communication port closed\""}));
  Lines progress = splitLines(run.read("progress.txt"), "\r\n");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), "Progress :   0 %");
  EXPECT_EQ(progress.back(), "Progress : 100 %");
}

TEST(SkapethTest, LinesForEveryScaleAndLinesWithoutAScaleGetTheirLines) {
  // Scale 9 has a "netwerk.cfg" line with three fields only: not defined.
  // Scale 11's address is not a dotted IPv4 address: its session
  // says so, then gives each of its lines the same code.
  NetworkRun run({3, 7}, {3, 7});
  ASSERT_TRUE(run.ready());
  run.folder().write(
      "netwerk.cfg",
      crLf({NetworkRun::entry(3), NetworkRun::entry(7),
            "9," + testing_support::loopbackAddress(9) + ",\"SK\"", "11,10.0.11,\"SK\",1",
            "70," + testing_support::loopbackAddress(70) + ",\"SK\",1"}));
  ASSERT_EQ(run.drive({"0,D,25,0", "3,D,25,5", "64,D,25,1", "X,D,25,1", "9,D,25,1", "#3,D,25,6",
                       "11,D,25,2", "11,D,25,3"}),
            0);
  EXPECT_EQ(run.requests(3), (Lines{"F3 25 00 00 00 05", "F2 25"}));
  EXPECT_EQ(run.requests(7), Lines{"F2 25"});
  // The scale has no record 5 and says so (E2): no line for that.
  EXPECT_EQ(run.log(), (Lines{"\"EP5\",\"-1\",64,D,25,1", "\"EP5\",\"-1\",X,D,25,1",
                              "\"EN2\",9,9,D,25,1", "\"EN2\",11", "\"EN2\",11,11,D,25,2",
                              "\"EN2\",11,11,D,25,3", "\"EN2\",11,11,D,25,0"}));
  EXPECT_EQ(run.read("output.txt"), "");
}

TEST(SkapethTest, LinesThatFailGetTheirLinesAndTheSessionGoesOn) {
  // The scale's file holds one record at most; requests 3 and 4 get E0 and 15.
  NetworkRun run({5}, {5}, {"--capacity", "1", "--reply", "5:3:E0", "--reply", "5:4:15"});
  ASSERT_TRUE(run.ready());
  run.folder().write("protocol/SK_1/27.def", "1,\"PLU\",0,4,,,3\r\n");
  std::string directory = run.folder().file("protocol/SK_1/");
  struct Case {
    std::string line, result;
  };
  const Case cases[] = {
      {"5,\"W\",25,1,\"A\",1", ""},
      {"5,\"W\",25,2,\"B\",2", "\"ES3\",5,5,\"W\",25,2,\"B\",2 "},
      {"5,D,25,1", "\"ES0\",5,5,D,25,1 "},
      {"5,D,25,2", "5,\"Received unknown byte\",15,5,D,25,2 "},
      {"5,\"R\",25,1,9", "\"EP1\",5,5,\"R\",25,1,9"},
      {"5,\"W\",25,0,\"X\",1", "\"EP2\",5,1,5,\"W\",25,0,\"X\",1"},
      {"5,\"W\",26,1,\"X\"", "\"ED2\",5,\"" + directory + "26.def\",5,\"W\",26,1,\"X\""},
      {"5,\"W\",27,1", "\"EP3\",5,\"" + directory + "27.def\",0,5,\"W\",27,1"},
      {"5,\"W\",25,3,\"TOO LONG NAME\",1", "\"EP5\",5,5,\"W\",25,3,\"TOO LONG NAME\",1"},
      {"5,\"S\",25,1", "\"S mode not implemented.\",5,5,\"S\",25,1"},
      {"5,\"R\",25,1", ""},
  };
  Lines input, expected;
  for (const Case& c : cases) {
    input.push_back(c.line);
    if (!c.result.empty()) expected.push_back(c.result);
  }
  ASSERT_EQ(run.drive(input), 0);
  EXPECT_EQ(run.log(), expected);
  EXPECT_EQ(run.output(), Lines{"5,25,1,\"A       \",1"});
  EXPECT_EQ(run.requests(5).size(), 5u);
}

// A busy scale answers the first line 3.6 s late, past the driver's wait of
// 3 s, so the line goes again. Each line's result must be the scale's
// answer to that line: the file holds one record at most, so the second
// line is refused (E3) and the others are taken. Read on one connection,
// the late answer and the answer to the copy each passed for the answer to
// the next line: line 2 passed as sent and line 3 was reported refused.
TEST(SkapethTest, ALateReplyIsNeverTakenForTheAnswerToALaterLine) {
  NetworkRun run({41}, {41}, {"--capacity", "1", "--behave", "41:late:1:3600"});
  ASSERT_TRUE(run.ready());
  Lines input = {"41,\"W\",25,1,\"A\",1", "41,\"W\",25,2,\"B\",2", "41,\"W\",25,1,\"C\",3"};
  ASSERT_EQ(run.drive(input), 0);
  EXPECT_EQ(run.log(), Lines{"\"ES3\",41,41,\"W\",25,2,\"B\",2 "});
  // The copy of the first line went on a new connection.
  Lines trace = run.trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "41 open"), 2) << run.read("trace.txt");
}

TEST(SkapethTest, ElevenScalesAreAllServed) {
  std::vector<int> scales;
  Lines input;
  for (int scale = 11; scale <= 21; ++scale) {
    scales.push_back(scale);
    for (int key = 1; key <= 3; ++key) {
      input.push_back(std::to_string(scale) + ",\"W\",25," + std::to_string(key) + ",\"X\",1");
    }
  }
  NetworkRun run(scales, scales);
  ASSERT_TRUE(run.ready());
  ASSERT_EQ(run.drive(input), 0);
  for (int scale : scales) EXPECT_EQ(run.requests(scale).size(), 3u) << scale;
  EXPECT_EQ(run.log(), Lines{});
}

TEST(SkapethTest, ScalesThatDoNotAnswerGiveUpEveryLine) {
  // Scale 5 takes the connection and never answers; nothing listens for 6.
  NetworkRun run({5, 6}, {5}, {"--behave", "5:silent"});
  ASSERT_TRUE(run.ready());
  ASSERT_EQ(run.drive({"5,D,25,1", "5,D,25,2", "6,D,25,1", "6,D,25,2"}), 0);
  Lines log = run.log();
  // The sessions run side by side: compare each scale's lines.
  Lines five, six;
  for (const std::string& line : log)
    (line.find(",5") < line.find(",6") ? five : six).push_back(line);
  EXPECT_EQ(five, (Lines{"\"EN9\",5", "\"EN6\",5,5,D,25,1", "\"EN6\",5,5,D,25,2"}));
  EXPECT_EQ(six, (Lines{"\"EN5\",6", "\"EN5\",6,6,D,25,1", "\"EN5\",6,6,D,25,2"}));
  EXPECT_EQ(run.requests(5), Lines(3, "F3 25 00 00 00 01"));
}

TEST(SkapethTest, ABreakGivesUpTheLinesNotDone) {
  NetworkRun run({5}, {5}, {"--behave", "5:silent"});
  ASSERT_TRUE(run.ready());
  ASSERT_TRUE(run.start({"5,D,25,1", "5,D,25,2"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  run.driver().sendBreakToGroup();
  ASSERT_TRUE(run.driver().waitFor(60000));
  EXPECT_EQ(run.driver().exitCode(), 0);
  EXPECT_EQ(run.log(), (Lines{"\"EN6\",5,5,D,25,1", "\"EN6\",5,5,D,25,2"}));
}

// The scale a result line is about: the field after a quoted code
// ("EN6",5,...), else the first field (5,"unknown reply",...).
std::string scaleOfResult(const std::string& line) {
  std::size_t start = line.rfind('"', 0) == 0 ? line.find(',') + 1 : 0;
  return line.substr(start, line.find(',', start) - start);
}

TEST(SkapethTest, HostileScalesEndInResultLinesAndTheOthersAreServed) {
  // Each scale misbehaves in its own way; all run side by side in one run of
  // three lines each: write 123, read it back, write 124. `exact` rows give
  // every result line of the scale. A flood is read in pieces, and where a
  // piece comes in short the driver takes it for the whole reply; what of
  // the rest is waiting when the next line is sent is dropped, but more may
  // still come and pass for that line's answer. So the flood rows say only
  // that the read gets one result line and the write after it at most one.
  struct Case {
    int scale;
    const char* behaviour;
    bool exact;
    Lines results;  // exact: every line of the scale; else the read, then the write
    // Exact rows: other outcomes the machine may give as well. After the
    // scale closed, the next write's request may still go out and find the
    // end of the connection, or be refused by the system at once (EN8), or
    // find a reset connection: it then goes again on a new connection,
    // where the scale takes it (no result line), or, where no new one can
    // be had, until the session gives up (EN9, EN6).
    std::vector<Lines> otherwise = {};
  };
  auto line = [](int scale, int which) {
    const char* lines[] = {",\"W\",25,123,\"APPLE\",250", ",\"R\",25,123",
                           ",\"W\",25,124,\"PEAR\",199"};
    return std::to_string(scale) + lines[which];
  };
  auto unknownReply = [&](int scale, int which) {
    return std::to_string(scale) + ",\"unknown reply\"," + line(scale, which) + " ";
  };
  auto recordTooShort = [&](NetworkRun& run, int scale) {
    return "\"EP3\"," + std::to_string(scale) + ",\"" + run.folder().file("protocol/SK_1/25.def") +
           "\",4," + line(scale, 1);
  };
  auto given = [&](const char* code, int scale, int which) {
    return std::string("\"") + code + "\"," + std::to_string(scale) + "," + line(scale, which);
  };
  auto afterClosing = [&](NetworkRun& run, int scale) {
    std::string number = std::to_string(scale);
    return std::vector<Lines>{
        {recordTooShort(run, scale), "\"EN8\"," + number},
        {recordTooShort(run, scale)},
        {recordTooShort(run, scale), "\"EN9\"," + number, given("EN6", scale, 2)}};
  };
  std::vector<int> scales = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  NetworkRun run(scales, {11, 12, 13, 14, 15, 16, 17, 18, 20},
                 {"--reply", "11:1:DEADBEEF", "--reply", "12:2:FF00", "--behave", "13:cut:2",
                  "--behave", "14:flood:2:2000000", "--behave", "15:flood:2", "--behave",
                  "16:drop:2", "--behave", "17:silent", "--behave", "18:pause:2:500"});
  ASSERT_TRUE(run.ready());
  const Case cases[] = {
      {11, "garbage answers a write", true, {unknownReply(11, 0)}},
      {12, "garbage answers a read", true, {recordTooShort(run, 12)}},
      {13,
       "half a record, then the connection closes",
       true,
       {recordTooShort(run, 13), unknownReply(13, 2)},
       afterClosing(run, 13)},
      {14, "two megabytes answer a read", false, {line(14, 1), line(14, 2)}},
      {15, "bytes without end answer a read", false, {line(15, 1), line(15, 2)}},
      {16,
       "the connection closes instead of an answer",
       true,
       {recordTooShort(run, 16), unknownReply(16, 2)},
       afterClosing(run, 16)},
      {17,
       "never answers",
       true,
       {"\"EN9\",17", given("EN6", 17, 0), given("EN6", 17, 1), given("EN6", 17, 2)}},
      // The rest of the record is taken for the answer to the next write.
      {18,
       "half a record, the rest after a silence",
       true,
       {recordTooShort(run, 18), unknownReply(18, 2)}},
      {19,
       "refuses the connection",
       true,
       {"\"EN5\",19", given("EN5", 19, 0), given("EN5", 19, 1), given("EN5", 19, 2)}},
      {20, "a scale that behaves", true, {}},
  };
  Lines input;
  for (int scale : scales) {
    for (int which = 0; which < 3; ++which) input.push_back(line(scale, which));
  }
  ASSERT_EQ(run.drive(input), 0);
  std::map<std::string, Lines> byScale;
  for (const std::string& result : run.log()) byScale[scaleOfResult(result)].push_back(result);
  for (const Case& c : cases) {
    const Lines& got = byScale[std::to_string(c.scale)];
    if (c.exact) {
      bool another = std::find(c.otherwise.begin(), c.otherwise.end(), got) != c.otherwise.end();
      if (!another) {
        EXPECT_EQ(got, c.results) << c.behaviour;
      }
      continue;
    }
    auto resultsFor = [&](const std::string& needed) {
      return std::count_if(got.begin(), got.end(), [&](const std::string& result) {
        return result.find(needed) != std::string::npos;
      });
    };
    auto read = resultsFor(c.results[0]);
    auto write = resultsFor(c.results[1]);
    EXPECT_EQ(read, 1) << c.behaviour;
    EXPECT_LE(write, 1) << c.behaviour;
    EXPECT_EQ(got.size(), static_cast<std::size_t>(read + write)) << c.behaviour;
  }
  EXPECT_EQ(run.output(), Lines{"20,25,123,\"APPLE   \",250"});
}

TEST(SkapethTest, AnOutputFileOnAFullDiskIsSaidInTheLog) {
  // 400 records read back make an output of about 10 KB on a disk of 8 KB.
  NetworkRun run({5}, {5});
  ASSERT_TRUE(run.ready());
  Lines input;
  for (int key = 1; key <= 400; ++key)
    input.push_back("5,\"W\",25," + std::to_string(key) + ",\"A\",1");
  input.push_back("5,\"R\",25,0");
  testing_support::SmallDisk disk(8192);
  std::string output = disk.file("output.txt");
  EXPECT_EQ(run.drive(input, {"-o", output}, disk.prefix()), 256 - 6) << disk.mounted();
  EXPECT_EQ(run.log(), Lines{"\"ED3\",\"" + output + "\""});
  std::string written = disk.folder().read("output.txt");
  EXPECT_GT(written.size(), 4096u);
  EXPECT_EQ(written.substr(0, 21), "5,25,1,\"A       \",1\r\n");
}

TEST(SkapethTest, FilesThatCannotBeUsedEndTheRunWithTheirCode) {
  struct Case {
    Lines options;
    int exitCode;  // as a parent sees it: the low eight bits
    Lines log;
  };
  const Case cases[] = {
      {{"-x"}, 254, {}},
      {{"-i", "-o"}, 254, {}},
      {{"-l", "none/log.txt"}, 253, {}},
      {{"-c", "none.cfg"}, 252, {"\"ED2\",\"none.cfg\""}},
      {{"-i", "none.txt"}, 251, {"\"ED2\",\"none.txt\""}},
      {{"-o", "none/out.txt"}, 250, {"\"ED3\",\"none/out.txt\""}},
      {{"-p", "none/progress.txt"}, 249, {"\"ED3\",\"none/progress.txt\""}},
  };
  for (const Case& c : cases) {
    NetworkRun run({5}, {});
    EXPECT_EQ(run.drive({"5,D,25,1"}, c.options), c.exitCode) << c.options[0];
    EXPECT_EQ(run.log(), c.log) << c.options[0];
    EXPECT_EQ(run.folder().exists("log.txt"), c.exitCode < 253) << c.options[0];
  }
}

}  // namespace
