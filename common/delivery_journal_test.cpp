/*
 * Checks DeliveryJournal through files in a temporary folder and through journals built in memory.
 * Two tests cover writing and reading back and a file that does not exist, and a table of damaged
 * files covers what read() must refuse. The pruning test cuts one journal from daily() three
 * times, so each step starts from what the step before left.
 */
#include "common/delivery_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

using testing_support::TempFolder;

void writeBytes(const std::string& name, const std::string& bytes) {
  // Binary mode keeps CR LF and LF as given, on which the refusal cases depend.
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs 1 to `count`, one a day from 2026-12-01, each with a scale and a line.
DeliveryJournal daily(int count) {
  DeliveryJournal journal;
  for (int i = 1; i <= count; ++i) {
    // The day is padded to two figures, as daysOf() needs. All runs fall in December, so `count`
    // must not exceed 31.
    std::string day = (i < 10 ? "0" : "") + std::to_string(i);
    journal.runs.push_back({i, "2026-12-" + day + " 06:00:00", "input.txt", 5});
    // The values follow the order of the struct's fields: three lines sent, two taken, and the
    // third is the refused one in the line record below.
    journal.scales.push_back({i, 12, "net", 3, 2, DeliveryResult::Refused});
    journal.lines.push_back({i, 12, DeliveryResult::Refused, 2, "ES3: memory full",
                             "12,\"W\",25,1001", "01N1001;A;1;1;12"});
  }
  return journal;
}

TEST(DeliveryJournalTest, WritesWhatItReadsByteForByte) {
  TempFolder folder;
  DeliveryJournal journal;
  journal.runs.push_back({7, "2026-12-18 08:14:47", "in put.txt", 5});
  journal.scales.push_back({7, 11, "net", 14, 14, DeliveryResult::Delivered});
  journal.scales.push_back({7, 21, "lq30", 8, -1, DeliveryResult::Unreachable});
  // Quotes, backslashes and commas of the lines themselves come back as they were.
  journal.lines.push_back({7, 21, DeliveryResult::Unreachable, 3, "Kan niet \"openen\"",
                           "12,\"W\",25,1001,\"BA\\NANAS\",199,1", "01N1001;BANANAS;199;1;21"});
  ASSERT_TRUE(journal.write(folder.file("journal.txt")));
  std::string text = readBytes(folder.file("journal.txt"));
  // The run comes first, then both its scales, then the line, though they are kept in three lists.
  // The -1 of scale 21 shows as an empty field, and the quotes inside the reason are escaped.
  EXPECT_NE(text.find("\"run\",\"7\",\"2026-12-18 08:14:47\",\"in put.txt\",\"5\"\r\n"
                      "\"scale\",\"7\",\"11\",\"net\",\"14\",\"14\",\"delivered\"\r\n"
                      "\"scale\",\"7\",\"21\",\"lq30\",\"8\",\"\",\"unreachable\"\r\n"
                      "\"line\",\"7\",\"21\",\"unreachable\",\"3\",\"Kan niet \\\"openen\\\"\","),
            std::string::npos)
      << text;

  DeliveryJournal again;
  std::string error;
  ASSERT_TRUE(again.read(folder.file("journal.txt"), error)) << error;
  // Equal texts compare every field of every record at once; the checks after it single out the -1
  // and the line with quotes and a backslash.
  EXPECT_EQ(again.text(), journal.text());
  EXPECT_EQ(again.scales[1].taken, -1);
  EXPECT_EQ(again.lines[0].sentLine, journal.lines[0].sentLine);
  EXPECT_EQ(again.nextRunNumber(), 8);
}

TEST(DeliveryJournalTest, AMissingFileIsAnEmptyJournal) {
  TempFolder folder;
  DeliveryJournal journal;
  std::string error;
  ASSERT_TRUE(journal.read(folder.file("journal.txt"), error));
  EXPECT_TRUE(journal.runs.empty());
  EXPECT_EQ(journal.nextRunNumber(), 1);
}

// A journal not understood to its end is refused whole, so that it is
// never written back without what was not understood.
TEST(DeliveryJournalTest, RefusesAFileItCannotReadWhole) {
  // `run` followed by `scale` is a sound journal by itself, so a case fails for what it changes,
  // adds or leaves out.
  const std::string run = "\"run\",\"1\",\"2026-12-18 08:00:00\",\"in.txt\",\"0\"\r\n";
  const std::string scale = "\"scale\",\"1\",\"11\",\"net\",\"2\",\"2\",\"delivered\"\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a last line without its line end", run + scale.substr(0, scale.size() - 2)},
      {"LF line ends", "\"run\",\"1\",\"2026-12-18 08:00:00\",\"in.txt\",\"0\"\n"},
      {"an unknown record", run + "\"lines\",\"1\"\r\n"},
      {"a record of another run than the last",
       run + "\"scale\",\"2\",\"11\",\"net\",\"2\",\"2\",\"delivered\"\r\n"},
      {"a scale record before any run", scale},
      {"an unknown result", run + "\"scale\",\"1\",\"11\",\"net\",\"2\",\"2\",\"fine\"\r\n"},
      {"a run number not counted on", run + run},
      {"a time that is no date", "\"run\",\"1\",\"yesterday\",\"in.txt\",\"0\"\r\n"},
      {"a number with a sign of its own",
       run + "\"scale\",\"1\",\"+11\",\"net\",\"2\",\"2\",\"delivered\"\r\n"},
  };
  for (const Case& c : cases) {
    // Folder, journal and error text are new for each case, so no case can pass on what another
    // left behind.
    TempFolder folder;
    writeBytes(folder.file("journal.txt"), c.bytes);
    DeliveryJournal journal;
    std::string error;
    EXPECT_FALSE(journal.read(folder.file("journal.txt"), error)) << c.what;
    // The message must name the file, whether the read failed at its end or at a record.
    EXPECT_NE(error.find("journal.txt"), std::string::npos) << c.what;
  }
}

TEST(DeliveryJournalTest, PrunesOldRunsAndKeepsTheNewestWhole) {
  DeliveryJournal journal = daily(20);
  journal.prune({10, 1 << 20}, "2026-12-20 07:00:00");
  // The run of the 10th is exactly 10 days old and stays, since only runs older than the limit go;
  // the run of the 9th, at 11 days, is the newest one dropped.
  ASSERT_EQ(journal.runs.size(), 11u);  // the 10th to the 20th
  EXPECT_EQ(journal.runs.front().number, 10);
  EXPECT_EQ(journal.scales.front().run, 10);
  EXPECT_EQ(journal.lines.size(), 11u);

  // By size: the oldest runs go first, whole, until the file fits.
  std::size_t all = journal.text().size();
  // daily(0) has no runs, so its text is the heading alone. The runs left are 10 to 20, all with
  // two-figure numbers and equally long, so the division is exact.
  std::size_t oneRun = (all - daily(0).text().size()) / 11;
  journal.prune({10, static_cast<std::int64_t>(all - oneRun)}, "2026-12-20 07:00:00");
  // The limit is exactly one run below the full size, and a total equal to the limit fits, so run
  // 10 alone is dropped.
  EXPECT_EQ(journal.runs.front().number, 11);
  EXPECT_LE(journal.text().size(), all - oneRun);

  // The newest run stays even when it alone is too large or too old.
  journal.prune({0, 1}, "2027-06-01 00:00:00");
  ASSERT_EQ(journal.runs.size(), 1u);
  EXPECT_EQ(journal.runs[0].number, 20);
  // The scale record of the remaining run stays with it, as the lists are cut at the same run
  // number.
  EXPECT_EQ(journal.scales.size(), 1u);
}

}  // namespace
}  // namespace common
