// What a run delivered to each scale, as a back office or a person finds it
// after the run: the store's delivery journal, read through kelvra-status,
// and the lines it gives to send again.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/demo_store.h"
#include "tests/support/text_lines.h"

namespace {

using testing_support::DemoStore;
using Lines = std::vector<std::string>;

// The status table's line of `scale`, its fields apart ("12", "Fresh", "2",
// "net", "unreachable", ...).
Lines statusOf(const std::string& table, const std::string& scale) {
  for (const std::string& line : testing_support::splitLines(table, "\n")) {
    Lines fields;
    std::size_t start = 0;
    for (std::size_t end; start < line.size(); start = end) {
      start = line.find_first_not_of(' ', start);
      if (start == std::string::npos) break;
      end = std::min(line.find(' ', start), line.size());
      fields.push_back(line.substr(start, end - start));
    }
    if (!fields.empty() && fields[0] == scale) return fields;
  }
  return {};
}

std::string resultOf(const std::string& table, const std::string& scale) {
  Lines fields = statusOf(table, scale);
  // number, name (one or two words), sub-driver, result, ...
  for (const char* result : {"delivered", "unreachable", "refused", "stopped", "none"}) {
    if (std::find(fields.begin(), fields.end(), result) != fields.end()) return result;
  }
  return "?";
}

std::size_t requestsTo(DemoStore& demo, const std::string& scale) {
  std::size_t requests = 0;
  for (const std::string& line : demo.lfLines("net-trace.txt")) {
    requests += line.rfind(scale + " > ", 0) == 0;
  }
  return requests;
}

TEST(JournalTest, AScaleThatWasDownGetsWhatItMissedAndNothingElse) {
  DemoStore demo({"--scale", "11", "--scale", "13"});  // 12 is switched off
  ASSERT_TRUE(demo.ready());
  EXPECT_EQ(demo.runEngine(), 5);

  int code = -1;
  std::string table = demo.runOutput("kelvra-status", {}, code);
  EXPECT_EQ(code, 1) << table;
  EXPECT_EQ(resultOf(table, "12"), "unreachable") << table;
  for (const char* scale : {"11", "13", "21", "22"}) {
    EXPECT_EQ(resultOf(table, scale), "delivered") << scale << "\n" << table;
  }
  std::string history = demo.runOutput("kelvra-status", {"--history", "12"}, code);
  EXPECT_NE(history.find("unreachable, 12 sent, 0 taken"), std::string::npos) << history;
  EXPECT_NE(history.find("EN5: the connection could not be made"), std::string::npos) << history;

  demo.runOutput("kelvra-status", {"--resend", "again.txt"}, code);
  ASSERT_EQ(code, 0);
  Lines again = demo.crLfLines("again.txt");
  EXPECT_EQ(again.size(), 12u);
  EXPECT_EQ(again.front(), "06N15;12;2026;2;7;30;;12");  // "every scale", now scale 12 alone
  EXPECT_EQ(again.back(), "01D1003;1;12");
  for (const std::string& line : again) EXPECT_TRUE(line.ends_with(";12")) << line;

  ASSERT_TRUE(demo.addNetworkScales({"--scale", "12"}));
  std::size_t to11 = requestsTo(demo, "11");
  std::size_t to13 = requestsTo(demo, "13");
  EXPECT_EQ(demo.runEngine({"-i", "again.txt"}), 0) << demo.read("log.txt");
  EXPECT_EQ(requestsTo(demo, "12"), 12u);
  EXPECT_EQ(requestsTo(demo, "11"), to11);
  EXPECT_EQ(requestsTo(demo, "13"), to13);

  table = demo.runOutput("kelvra-status", {}, code);
  EXPECT_EQ(code, 0) << table;
  for (const char* scale : {"11", "12", "13", "21", "22"}) {
    EXPECT_EQ(resultOf(table, scale), "delivered") << scale << "\n" << table;
  }
  EXPECT_EQ(statusOf(table, "12").back(), "0");  // no line failed since
}

TEST(JournalTest, ARefusedLineShowsForItsScaleWithTheScalesReason) {
  // Scale 13's third request is the write of PLU 2002: the scale answers
  // that its memory is full.
  DemoStore demo({"--scale", "11", "--scale", "12", "--scale", "13", "--reply", "13:3:E3"});
  ASSERT_TRUE(demo.ready());
  EXPECT_EQ(demo.runEngine(), 5);
  int code = -1;
  std::string table = demo.runOutput("kelvra-status", {}, code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(resultOf(table, "13"), "refused") << table;
  EXPECT_EQ(statusOf(table, "13").back(), "1") << table;
  for (const char* scale : {"11", "12", "21", "22"}) {
    EXPECT_EQ(resultOf(table, scale), "delivered") << scale << "\n" << table;
  }
  std::string history = demo.runOutput("kelvra-status", {"--history", "13", "--json"}, code);
  EXPECT_NE(history.find("\"result\":\"refused\",\"sent\":9,\"taken\":8"), std::string::npos)
      << history;
  EXPECT_NE(history.find("{\"inputLine\":6,\"result\":\"refused\",\"reason\":\"ES3: the "
                         "scale's memory is full\",\"sent\":\"13,\\\"W\\\",25,2002,\\\"OLD "
                         "CHEESE\\\",1599,2\",\"resend\":\"01N2002;OLD CHEESE;1599;2;13\"}"),
            std::string::npos)
      << history;
  demo.runOutput("kelvra-status", {"--resend", "again.txt"}, code);
  EXPECT_EQ(demo.crLfLines("again.txt"), Lines{"01N2002;OLD CHEESE;1599;2;13"});
}

// A serial scale's driver names the lines it could not send only when the
// scale refuses them; with its line gone, every line of the scale counts
// as not taken, and the log's own words are the reason.
TEST(JournalTest, ASerialScaleWithoutItsLineIsUnreachable) {
  DemoStore demo;
  ASSERT_TRUE(demo.ready());
  std::string scales = demo.read("config.cfg");
  std::size_t line = scales.find("subdrivers/skapc/line");
  ASSERT_NE(line, std::string::npos);
  scales.replace(line, 21, "subdrivers/skapc/gone");
  demo.store().write("config.cfg", scales);
  EXPECT_EQ(demo.runEngine(), 5);
  int code = -1;
  std::string history = demo.runOutput("kelvra-status", {"--history", "22"}, code);
  EXPECT_NE(history.find("unreachable, 8 sent, not known taken"), std::string::npos) << history;
  EXPECT_NE(history.find("Kan het seriele device subdrivers/skapc/gone niet openen."),
            std::string::npos)
      << history;
  std::string table = demo.runOutput("kelvra-status", {}, code);
  EXPECT_EQ(resultOf(table, "21"), "delivered") << table;
}

}  // namespace
