/*
 * Checks the progress file against real elapsed time, and how start() and stop() behave around it.
 */
#include "engine/run/progress_writer.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

TEST(ProgressWriterTest, OneDotPerWholeSecondAndNoNewline) {
  TempFolder folder;
  ProgressWriter writer;
  ASSERT_TRUE(writer.start(folder.file("progress.txt")));
  EXPECT_FALSE(writer.start(folder.file("other.txt")));
  // Dots fall due at 1 s and 2 s and the third at 3 s, so stopping at 2.5 s leaves half a second
  // of slack on both sides.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  writer.stop();
  EXPECT_EQ(folder.read("progress.txt"), "..");
  EXPECT_FALSE(folder.exists("other.txt"));
}

TEST(ProgressWriterTest, StartFailsWhenTheFileCannotBeCreated) {
  TempFolder folder;
  ProgressWriter writer;
  EXPECT_FALSE(writer.start(folder.file("missing/progress.txt")));
  EXPECT_FALSE(writer.started());
  writer.stop();  // harmless when not started
}

TEST(ProgressWriterTest, StartEmptiesAnOldFile) {
  TempFolder folder;
  folder.write("progress.txt", ".....");
  {
    ProgressWriter writer;
    ASSERT_TRUE(writer.start(folder.file("progress.txt")));
  }  // destruction stops it
  // The writer stopped before its first second was up, so only the emptying shows.
  EXPECT_EQ(folder.read("progress.txt"), "");
}

}  // namespace
}  // namespace engine
