#include "tools/serial_scale/kept_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace scale_sim {
namespace {

using testing_support::TempFolder;
using Lines = std::vector<std::string>;

// One selecting session of `lines`.
void session(KeptRecords& kept, const Lines& lines) {
  kept.beginSession();
  for (const std::string& line : lines) kept.take(line);
  kept.endSession();
}

// Every record a new session holds (any request but a read of one PLU gets them).
Lines everything(KeptRecords& kept) {
  kept.beginSession();
  return kept.answerTo("");
}

TEST(KeptRecordsTest, ASessionsPlusOutliveTheSimulator) {
  TempFolder folder;
  std::ostringstream complaints;
  {
    KeptRecords kept(kLq30Codes, folder.file("plus.txt"), complaints);
    session(kept, {"51;1;A;1;1", "56;1;1;A", "51;2;B;2;1"});
    EXPECT_EQ(folder.read("plus.txt"), "51;1;A;1;1\n51;2;B;2;1\n");
    // A session broken off is ended by the next one.
    kept.beginSession();
    kept.take("55;1");
    kept.beginSession();
  }
  KeptRecords again(kLq30Codes, folder.file("plus.txt"), complaints);
  EXPECT_EQ(everything(again), (Lines{"51;2;B;2;1"}));
  EXPECT_EQ(complaints.str(), "");
}

TEST(KeptRecordsTest, APersonsChangeIsNeverUndone) {
  TempFolder folder;
  folder.write("plus.txt", "51;1;A;1;1\r\n");
  std::ostringstream complaints;
  KeptRecords kept(kLq30Codes, folder.file("plus.txt"), complaints);
  EXPECT_EQ(everything(kept), (Lines{"51;1;A;1;1"}));
  // Between two sessions: the next one takes the file as it is.
  folder.write("plus.txt", "51;3;C;3;1\r\n");
  EXPECT_EQ(everything(kept), (Lines{"51;3;C;3;1"}));
  // While a session runs: its lines are carried out on the file as it is then.
  kept.beginSession();
  kept.take("51;4;D;4;1");
  folder.write("plus.txt", "51;3;C;3;1\r\n51;5;E;5;1\r\n");
  kept.endSession();
  EXPECT_EQ(folder.read("plus.txt"), "51;3;C;3;1\n51;5;E;5;1\n51;4;D;4;1\n");
  EXPECT_EQ(complaints.str(), "");
}

TEST(KeptRecordsTest, ALinkIsNeverWrittenThroughAndTheScaleStillKeepsItsPlus) {
  TempFolder folder;
  folder.write("elsewhere.txt", "51;1;A;1;1\n");
  std::filesystem::create_symlink(folder.file("elsewhere.txt"), folder.file("plus.txt"));
  std::ostringstream complaints;
  KeptRecords kept(kLq30Codes, folder.file("plus.txt"), complaints);
  session(kept, {"51;2;B;2;1"});
  EXPECT_EQ(everything(kept), (Lines{"51;1;A;1;1", "51;2;B;2;1"}));
  EXPECT_EQ(folder.read("elsewhere.txt"), "51;1;A;1;1\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("plus.txt")));
  EXPECT_NE(complaints.str().find("cannot write " + folder.file("plus.txt")), std::string::npos)
      << complaints.str();
}

TEST(KeptRecordsTest, WithoutAFileThePlusLiveInMemory) {
  TempFolder folder;
  folder.enter();
  std::ostringstream complaints;
  KeptRecords kept(kSkapCodes, "", complaints);
  session(kept, {"0101;1;A;1;1"});
  EXPECT_EQ(everything(kept), (Lines{"0101;1;A;1;1"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace scale_sim
