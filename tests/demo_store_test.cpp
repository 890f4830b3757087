// The demo store run as the README's main job runs it: a copy of demo/store
// with its sub-drivers linked in, simulated network and serial scales, and
// the engine on the store's back-office file; then the same store with a
// scale that is down or full, and kelvra-check on it.
#include "tests/support/demo_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/file_system.h"
#include "tests/support/loopback_network.h"
#include "tests/support/program_runner.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

namespace {

using testing_support::crLf;
using testing_support::DemoStore;
using testing_support::loopbackAddress;
using testing_support::splitLines;
using testing_support::TempFolder;
using Lines = std::vector<std::string>;

// What the back-office file sends to a network scale of department 1, in
// the order of the file, and the same to the other scales.
const Lines kScale11Lines = {
    "11,\"W\",2A,1,15122026,2,0730",
    "11,\"W\",25,1001,\"BANANAS\",199,1",
    "11,\"W\",25,1002,\"APPLES JONAGOLD\",249,1",
    "11,\"W\",25,1003,\"PEARS CONFERENCE\",229,1",
    "11,\"W\",26,11,1001,\"BANANA\"",
    "11,\"W\",26,12,1002,\"APPLE\"",
    "11,\"W\",27,1,\"ANN\"",
    "11,\"W\",27,2,\"BOB\"",
    "11,\"W\",28,1,\"FRESH MARKET\":\"MAIN STREET 1\":\"OPEN 8-20\"",
    "11,\"W\",28,2,\"THANK YOU, SEE YOU SOON\"",
    "11,\"W\",29,1,\"FRESH EVERY DAY\"",
    "11,D,25,1003",
    "11,\"R\",25,0",
};

TEST(DemoStoreTest, TheMainJobReachesEveryScaleAndReadsBack) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  ASSERT_EQ(demo.runEngine(), 0) << demo.read("log.txt");
  EXPECT_EQ(demo.crLfLines("log.txt"), (Lines{"SOK,net,0", "SOK,lq30,0", "SOK,skapc,0"}));
  EXPECT_EQ(demo.crLfLines("output.txt"),
            (Lines{"01A1001;BANANAS;199;1;11", "01A1002;APPLES JONAGOLD;249;1;11"}));

  Lines network = demo.crLfLines("subdrivers/net/i_net_0.txt");
  Lines scale11;
  for (const std::string& line : network) {
    if (line.rfind("11,", 0) == 0) scale11.push_back(line);
  }
  EXPECT_EQ(scale11, kScale11Lines);
  EXPECT_EQ(network.size(), 13u + 12u + 9u);  // scales 11 and 12 alike but for the read
  EXPECT_EQ(demo.crLfLines("subdrivers/net/c_net_0.txt"),
            (Lines{"11," + loopbackAddress(11) + ",\"SKAP\",\"1\"",
                   "12," + loopbackAddress(12) + ",\"SKAP\",\"1\"",
                   "13," + loopbackAddress(13) + ",\"SKAP\",\"1\""}));
  // Every line reached its scale: the network scales got one request a
  // line (the read asks three times: two records and the end).
  std::size_t requests = 0;
  for (const std::string& line : demo.lfLines("net-trace.txt")) {
    requests += line.find(" > ") != std::string::npos;
  }
  EXPECT_EQ(requests, network.size() + 2);

  // The back office's preset key 1 is key 1 on the LQ30 scale and 101 on
  // the SKAP serial scale (their preset maps).
  const Lines lq30 = {"67;15-12-2026;2;07:30",
                      "51;2001;HAM;1299;2",
                      "51;2002;OLD CHEESE;1599;2",
                      "56;1;2001;HAM",
                      "59;1;ANN",
                      "59;2;BOB",
                      "61;FRESH MARKET;MAIN STREET 1;OPEN 8-20",
                      "62;THANK YOU, SEE YOU SOON",
                      "63;1;FRESH EVERY DAY"};
  EXPECT_EQ(demo.crLfLines("subdrivers/lq30/i_lq30_0.txt"), lq30);
  EXPECT_EQ(demo.lfLines("lq30-received.txt"), lq30);
  EXPECT_EQ(
      demo.lfLines("skapc-received.txt"),
      (Lines{"0111;15-12-2026;2;07:30", "0101;3001;WHOLEMEAL BREAD;349;3", "0103;101;3001;BREAD",
             "0105;1;ANN", "0105;2;BOB", "0107;FRESH MARKET;MAIN STREET 1;OPEN 8-20",
             "0108;THANK YOU, SEE YOU SOON", "0109;1;FRESH EVERY DAY"}));
  // A second run reads the PLUs of the serial scales back: each gives the
  // PLU lines it took.
  ASSERT_EQ(demo.runEngine({"-i", "readback.txt", "-o", "back.txt", "-l", "back-log.txt"}), 0)
      << demo.read("back-log.txt");
  EXPECT_EQ(demo.crLfLines("back-log.txt"), (Lines{"SOK,lq30,0", "SOK,skapc,0"}));
  EXPECT_EQ(demo.crLfLines("back.txt"), (Lines{"01A2001;HAM;1299;2;", "01A2002;OLD CHEESE;1599;2;",
                                               "01A3001;WHOLEMEAL BREAD;349;3;"}));

  // The PLU database learns the new PLUs and forgets the deleted one; a
  // PLU written again keeps the preset key the configuration program gave.
  EXPECT_EQ(
      demo.crLfLines("plupresets.dat"),
      (Lines{"\"11\",\"1001\",\"BANANAS\",\"1\",\"BANANA\"",
             "\"12\",\"1001\",\"BANANAS\",\"1\",\"BANANA\"",
             "\"11\",\"1002\",\"APPLES JONAGOLD\",\"\",\"\"",
             "\"12\",\"1002\",\"APPLES JONAGOLD\",\"\",\"\"", "\"13\",\"2001\",\"HAM\",\"\",\"\"",
             "\"21\",\"2001\",\"HAM\",\"\",\"\"", "\"13\",\"2002\",\"OLD CHEESE\",\"\",\"\"",
             "\"21\",\"2002\",\"OLD CHEESE\",\"\",\"\"",
             "\"22\",\"3001\",\"WHOLEMEAL BREAD\",\"\",\"\""}));
}

// The records the configuration program writes, in its caller mode.
TEST(DemoStoreTest, TheConfigurationProgramsRecordsReachTheScales) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  demo.store().write("gui.txt",
                     "\"W\",\"PRESET\",\"11\",\"1001\",\"1\",\"BANANA\"\r\n"
                     "\"D\",\"PRESET\",\"11\",\"084\"\r\n"
                     "\"W\",\"SCROLLTEXT\",\"11\",\"1\",\"HELLO\"\r\n"
                     "\"D\",\"SCROLLTEXT\",\"11\"\r\n"
                     "\"W\",\"CLERK\",\"11\",\"3\",\"EVE\"\r\n"
                     "\"W\",\"HEADER\",\"21\",\"A\",\"\",\"C\"\r\n"
                     "\"W\",\"FOOTER\",\"21\",\"BYE\"\r\n"
                     "\"W\",\"DATETIME\",\"21\",\"15\",\"12\",\"2026\",\"02\",\"07\","
                     "\"30\"\r\n"
                     "\"D\",\"CLERK\",\"21\"\r\n");
  ASSERT_EQ(demo.runEngine({"-G", "-i", "gui.txt"}), 0) << demo.read("log.txt");
  EXPECT_EQ(demo.crLfLines("log.txt"), (Lines{"SOK,net,0", "SOK,lq30,0"}));
  // Preset keys 1 and 84 are keys 11 and 94 on this type of scale.
  EXPECT_EQ(demo.crLfLines("subdrivers/net/i_net_0.txt"),
            (Lines{"11,\"W\",26,11,1001,\"BANANA\"", "11,D,26,94", "11,\"W\",29,1,\"HELLO\"",
                   "11,D,29,0", "11,\"W\",27,3,\"EVE\""}));
  EXPECT_EQ(demo.lfLines("lq30-received.txt"),
            (Lines{"61;A;;C", "62;BYE", "67;15-12-2026;02;07:30", "60"}));
}

// The store check finds nothing, and its preview shows the files the run
// then writes for the sub-drivers, byte for byte.
TEST(DemoStoreTest, TheCheckFindsNothingAndItsPreviewIsTheRun) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  int exitCode = -1;
  EXPECT_EQ(demo.runCheck({}, exitCode), "0 error(s), 0 warning(s), 0 note(s)\n");
  EXPECT_EQ(exitCode, 0);
  std::string preview = demo.runCheck({"--preview", "input.txt"}, exitCode);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(demo.runEngine(), 0);
  std::string expected;
  for (const char* tag : {"net", "lq30", "skapc"}) {
    for (const char* kind : {"i_", "c_"}) {
      std::string file = std::string("subdrivers/") + tag + "/" + kind + tag + "_0.txt";
      expected += "== " + file + "\n" + demo.read(file);
    }
  }
  expected += "== status lines\n";
  EXPECT_EQ(preview, expected);
}

TEST(DemoStoreTest, AScaleThatIsDownOrFullGivesItsStatusLines) {
  struct Case {
    Lines networkOptions;
    std::string status;
  };
  const Case cases[] = {
      // Scale 13 is not there: each of its lines is a communication failure.
      {{"--scale", "11", "--scale", "12"}, "SNOS"},
      // Every file of the scales takes one record: the next PLU is refused.
      {{"--scale", "11", "--scale", "12", "--scale", "13", "--capacity", "1"}, "SMEM"},
  };
  for (const Case& c : cases) {
    DemoStore demo(c.networkOptions);
    ASSERT_TRUE(demo.ready());
    EXPECT_EQ(demo.runEngine(), 5) << demo.read("log.txt");
    Lines log = demo.crLfLines("log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), c.status + ",net,0") << demo.read("log.txt");
    EXPECT_EQ(log.back(), "SOK,skapc,0");  // the serial scales are fine
  }
}

// Scales that take the connection and never answer outlast the network
// sub-driver's time: it is stopped, and what it logged while it stopped
// counts. No line reached a scale, so the batch is not done, whatever the
// log says, and the run fails.
TEST(DemoStoreTest, ASubDriverStoppedForItsTimeFailsItsBatch) {
  DemoStore demo({"--scale", "11", "--scale", "12", "--scale", "13", "--behave", "11:silent",
                  "--behave", "12:silent", "--behave", "13:silent"});
  ASSERT_TRUE(demo.ready());
  std::string drivers = demo.read("subdrivs.cfg");
  std::string entry = "\"skapeth\",1,100000,120";
  drivers.replace(drivers.find(entry), entry.size(), "\"skapeth\",1,100000,1");
  demo.store().write("subdrivs.cfg", drivers);

  EXPECT_EQ(demo.runEngine(), 5);
  Lines log = demo.crLfLines("log.txt");
  Lines skapethLog = demo.crLfLines("subdrivers/net/l_net_0.txt");
  ASSERT_FALSE(skapethLog.empty()) << "the log written while stopping was read too early";
  auto overrun =
      std::find(log.begin(), log.end(),
                "SOTH,net,0,./subdrivers/net/l_net_0.txt," + std::to_string(skapethLog.size() + 1));
  EXPECT_NE(overrun, log.end()) << demo.read("log.txt");
  EXPECT_EQ(std::count(log.begin(), log.end(), "SOK,net,0"), 0) << demo.read("log.txt");
  EXPECT_EQ(log.back(), "SOK,skapc,0");  // the serial scales are fine
}

// A second LQ30 scale on a line of its own: the serial sub-driver serves
// the one line its configuration names, so each line gets its own batches.
// A line for both scales reaches both (it is no repeat for the second), and
// neither scale gets the other's lines.
TEST(DemoStoreTest, ASecondSerialScaleOnItsOwnLineGetsItsOwnLines) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  ASSERT_TRUE(demo.addSerialScale("lq30", "subdrivers/lq30/line2", "lq30-line2-received.txt"));
  demo.store().write("config.cfg", demo.read("config.cfg") +
                                       "\"23\",\"1\",\"LQ30\",\"48\",\"A\",\"0\",\"1\","
                                       "\"lq30\",\"Fruit counter\",\"subdrivers/lq30/line2\","
                                       "\"9600\",\"8\",\"1\",\"0\"\r\n");
  demo.store().write("kiwi.txt", "05N2;KIWI NOW;;0\r\n01N2003;SALAMI;999;;0\r\n");
  ASSERT_EQ(demo.runEngine({"-i", "kiwi.txt"}), 0) << demo.read("log.txt");

  // Scale 21 is in department 2, scale 23 in department 1.
  EXPECT_EQ(demo.lfLines("lq30-received.txt"), (Lines{"63;2;KIWI NOW", "51;2003;SALAMI;999;2"}));
  EXPECT_EQ(demo.lfLines("lq30-line2-received.txt"),
            (Lines{"63;2;KIWI NOW", "51;2003;SALAMI;999;1"}));
  EXPECT_EQ(demo.crLfLines("subdrivers/lq30/c_lq30_1.txt"),
            (Lines{"subdrivers/lq30/line2", "", "9600", "8", "1", "0"}));
  Lines log = demo.crLfLines("log.txt");
  EXPECT_EQ(std::count(log.begin(), log.end(), "SOK,lq30,0"), 1) << demo.read("log.txt");
  EXPECT_EQ(std::count(log.begin(), log.end(), "SOK,lq30,1"), 1) << demo.read("log.txt");
}

}  // namespace
