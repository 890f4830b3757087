/*
 * Runs both writers with real threads and temporary files, then reads the files back after stop.
 * Only results that do not depend on thread timing are checked: the order within each session, the
 * number of lines, and the first and last progress line.
 */
#include "subdrivers/network/run_output.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/temp_folder.h"

namespace network {
namespace {

// Sessions on several threads append; the writer keeps each one's order and
// writes every line, and nothing after the stop line's pass.
TEST(QueueFileWriterTest, WritesEveryLineOfEveryThreadInItsOrder) {
  testing_support::TempFolder folder;
  QueueFileWriter writer;
  ASSERT_TRUE(writer.start(folder.file("log.txt")));
  std::vector<std::thread> sessions;
  for (int scale = 1; scale <= 4; ++scale) {
    sessions.emplace_back([&writer, scale] {
      for (int line = 0; line < 500; ++line) {
        writer.queue().push(std::to_string(scale) + "," + std::to_string(line));
      }
    });
  }
  // Join before stop: a line pushed after the stop line's pass would stay in the queue.
  for (std::thread& session : sessions) session.join();
  writer.stop();
  std::string text = folder.read("log.txt");
  std::vector<int> next(5, 0);
  std::size_t lines = 0;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2, ++lines) {
    std::string line = text.substr(start, end - start);
    int scale = std::stoi(line.substr(0, line.find(',')));
    // next[scale] holds the line number expected next from that session, so a lost, repeated or
    // swapped line shows up here.
    EXPECT_EQ(std::stoi(line.substr(line.find(',') + 1)), next[scale]++) << line;
  }
  EXPECT_EQ(lines, 2000u);
  EXPECT_EQ(text.find(QueueFileWriter::kStopLine), std::string::npos);
}

TEST(ProgressTest, CountsUpToTheTotalAndWritesChangesOnly) {
  ProgressCounter counter;
  counter.setTotal(3);
  EXPECT_EQ(counter.percent(), 0);
  counter.countOne();
  EXPECT_EQ(counter.percent(), 33);
  for (int i = 0; i < 5; ++i) counter.countOne();  // retries never pass the total
  EXPECT_EQ(counter.percent(), 100);
  EXPECT_EQ(progressLine(7), "Progress :   7 %");
  EXPECT_EQ(progressLine(100), "Progress : 100 %");

  testing_support::TempFolder folder;
  ProgressCounter run;
  run.setTotal(2);
  ProgressWriter writer;
  ASSERT_TRUE(writer.start(folder.file("progress.txt"), run));
  run.countOne();
  run.countOne();
  // stop waits for the final write, so 100 is in the file even when both counts fell between two
  // passes.
  writer.stop();
  std::string text = folder.read("progress.txt");
  EXPECT_EQ(text.substr(0, 18), "Progress :   0 %\r\n");  // the first line is at 0
  EXPECT_EQ(text.substr(text.size() - 18), "Progress : 100 %\r\n");
}

}  // namespace
}  // namespace network
