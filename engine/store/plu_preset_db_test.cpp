/*
 * Drives the database through real files in a temporary store: each test loads literal file
 * contents, applies commands and compares the entries in order, the debug lines or the bytes
 * written back. The fixture also captures the log, so tests can check which message came and that
 * no other did. Later tests change the file system between load() and write() to see that a
 * failing write leaves things as they were.
 */
#include "engine/store/plu_preset_db.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

// The defaults give a "plu.def" record without a name, as the deletes need; another data type
// makes a record that update() must pass over.
DataRecord command(const std::string& cmd, const std::string& scale, const std::string& plu,
                   const std::string& name = "", const std::string& dataType = "plu.def") {
  DataRecord record;
  record.setDataType(dataType);
  record.setCommand(cmd);
  record.setScale(scale);
  record.setPluNumber(plu);
  record.setPluName(name);
  return record;
}

// One text per entry, "scale|plu|name|key number|key text", so a failed comparison shows order and
// contents at once.
std::vector<std::string> rowsOf(const PluPresetDb& db) {
  std::vector<std::string> rows;
  for (const PluPreset& entry : db.entries()) {
    rows.push_back(entry.scale + "|" + entry.plu + "|" + entry.pluName + "|" + entry.keyNumber +
                   "|" + entry.keyText);
  }
  return rows;
}

class PluPresetDbTest : public ::testing::Test {
 protected:
  // The ASSERT ends this helper alone; the calling test goes on, with the failure recorded.
  void load(const std::string& contents) {
    fixture_.store.write("plupresets.dat", contents);
    db_.setFileName(".\\plupresets.dat");
    ASSERT_TRUE(db_.load());
  }
  bool update(std::initializer_list<DataRecord> commands) {
    RecordSet records;
    for (const DataRecord& record : commands) records.addCopy(record);
    return db_.update(records);
  }
  StoreFixture fixture_;
  PluPresetDb db_;
};

TEST_F(PluPresetDbTest, WriteMovesTheEntryToTheEndKeepingItsPreset) {
  load(
      "\"3\",\"5\",\"PEARS\",\"12\",\"X\"\r\n\"3\",\"6\",\"FIGS\",\"0\",\"\"\r\n\"4\",\"5\","
      "\"KIWI\",\"\",\"\"\r\n");
  // "005" and "03" must match as numbers. The last three commands must change nothing: PLU 0 is
  // refused with a debug line, "other" is no known command, and the dept.def record is passed over
  // although its scale and PLU exist.
  ASSERT_TRUE(update({command("WRITE", "3", "005", "APPLES"), command("write", "03", "9", "NEW"),
                      command("write", "3", "0", "NONE"), command("other", "3", "6"),
                      command("write", "3", "6", "FIGS", "dept.def")}));
  // PEARS left the first place and came back behind KIWI as APPLES with its key 12 and X; the "0"
  // of FIGS is held as empty.
  EXPECT_EQ(rowsOf(db_),
            (std::vector<std::string>{"3|6|FIGS||", "4|5|KIWI||", "3|5|APPLES|12|X", "3|9|NEW||"}));
  EXPECT_EQ(fixture_.log.untimedLines(),
            std::vector<std::string>{
                "DBG: PLU PRESET DB - write PLU command cannot have PLU number equal to 0"});
}

TEST_F(PluPresetDbTest, DeleteRemovesTheFirstMatch) {
  load(
      "\"3\",\"5\",\"A\",\"\",\"\"\r\n\"3\",\"5\",\"B\",\"\",\"\"\r\n\"3\",\"9999\",\"C\",\"\","
      "\"\"\r\n"
      "\"3\",\"0\",\"D\",\"\",\"\"\r\n\"3\",\"9998\",\"E\",\"\",\"\"\r\n\"4\",\"1\",\"F\",\"\","
      "\"\"\r\n");
  ASSERT_TRUE(update({command("delete", "3", "5")}));
  // The second entry for PLU 5 has become the one that lookups find.
  EXPECT_EQ(rowsOf(db_).front(), "3|5|B||");
  // PLU 0 stands for 1 to 9998, so B (5) and E (9998) go, while 9999, the entry numbered 0 itself
  // and the PLU of scale 4 stay.
  ASSERT_TRUE(update({command("DELETE", "3", "0")}));
  EXPECT_EQ(rowsOf(db_), (std::vector<std::string>{"3|9999|C||", "3|0|D||", "4|1|F||"}));
}

TEST_F(PluPresetDbTest, MissingNumbersStopTheUpdate) {
  load("");
  // The first command stays applied and the third is not reached, hence the single row below.
  EXPECT_FALSE(update(
      {command("write", "3", "1", "A"), command("write", "-1", "2"), command("write", "3", "3")}));
  EXPECT_FALSE(update({command("write", "3", "-1")}));
  EXPECT_EQ(rowsOf(db_), std::vector<std::string>{"3|1|A||"});
  EXPECT_EQ(fixture_.log.untimedLines(),
            (std::vector<std::string>{
                "DBG: PLU PRESET DB - unable to obtain scale field for PLU preset database",
                "DBG: PLU PRESET DB - unable to obtain PLU number field for PLU preset database"}));
}

TEST_F(PluPresetDbTest, LoadSkipsBadRecordsAndCreatesAMissingFile) {
  // The first record has four fields; it is skipped and the one after it is still read.
  load("\"3\",\"5\",\"A\",\"\"\r\n\"3\",\"6\",\"B\",\"1\",\"K\"\r\n");
  EXPECT_EQ(rowsOf(db_), std::vector<std::string>{"3|6|B|1|K"});
  EXPECT_EQ(
      fixture_.log.untimedLines(),
      std::vector<std::string>{"DBG: PLU PRESET DB - wrong number of fields in file (5 expected)"});

  // A capture of its own, so the message about the skipped record does not show up among those of
  // the new file.
  testing_support::RunLogCapture log;
  PluPresetDb fresh;
  fresh.setFileName(".\\new.dat");
  ASSERT_TRUE(fresh.load());
  EXPECT_TRUE(fixture_.store.exists("new.dat"));
  EXPECT_EQ(log.untimedLines(), std::vector<std::string>{
                                    "DBG: PLU PRESET DB - created empty plu preset database file"});
  // The folder does not exist, so the missing file cannot be created either.
  PluPresetDb nowhere;
  nowhere.setFileName(".\\missing\\db.dat");
  EXPECT_FALSE(nowhere.load());
}

TEST_F(PluPresetDbTest, WriteReplacesTheFileWhole) {
  // The name holds an escaped quote, which must survive reading and writing; key "0" must come
  // back out as "".
  load("\"3\",\"5\",\"PE\\\"AR\",\"0\",\"X\"\r\n");
  fixture_.store.write("tmporiginal.tmp", "stale from a crash");
  // The backslash in the name has to be doubled in the file.
  ASSERT_TRUE(update({command("write", "3", "7", "C:\\DIR")}));
  ASSERT_TRUE(db_.write());
  EXPECT_EQ(fixture_.store.read("plupresets.dat"),
            "\"3\",\"5\",\"PE\\\"AR\",\"\",\"X\"\r\n\"3\",\"7\",\"C:\\\\DIR\",\"\",\"\"\r\n");
  // No temporary file stays behind; a stale one of the old design is left alone.
  EXPECT_EQ(platform::folderEntries(fixture_.store.path()),
            (std::vector<std::string>{"plupresets.dat", "tmporiginal.tmp"}));

  PluPresetDb reread;  // what is written reads back exactly
  reread.setFileName(".\\plupresets.dat");
  ASSERT_TRUE(reread.load());
  // Compares a fresh load with the entries in memory, which shows that escaping and parsing undo
  // each other.
  EXPECT_EQ(rowsOf(reread), rowsOf(db_));
}

TEST_F(PluPresetDbTest, FailedWriteKeepsTheOldFile) {
  // A database that became a link after loading is neither replaced nor
  // written through.
  load("\"3\",\"5\",\"A\",\"\",\"\"\r\n");
  fixture_.store.write("elsewhere.dat", "keep");
  std::filesystem::remove(fixture_.store.file("plupresets.dat"));
  std::filesystem::create_symlink(fixture_.store.file("elsewhere.dat"),
                                  fixture_.store.file("plupresets.dat"));
  EXPECT_FALSE(db_.write());
  // The link's target must be untouched, and the link itself must still be there.
  EXPECT_EQ(fixture_.store.read("elsewhere.dat"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(fixture_.store.file("plupresets.dat")));

  // A database that became a folder after loading cannot be replaced.
  fixture_.store.write("db", "");
  PluPresetDb blocked;
  blocked.setFileName(".\\db");
  ASSERT_TRUE(blocked.load());
  std::filesystem::remove(fixture_.store.file("db"));
  std::filesystem::create_directory(fixture_.store.file("db"));
  std::filesystem::create_directory(fixture_.store.file("db/inside"));
  EXPECT_FALSE(blocked.write());
  // Neither failed write may leave a temporary file behind.
  EXPECT_EQ(platform::folderEntries(fixture_.store.path()),
            (std::vector<std::string>{"db", "elsewhere.dat", "plupresets.dat"}));
  EXPECT_EQ(fixture_.log.untimedLines().back(),
            "DBG: PLU PRESET DB - unable to write PLU/preset datebase to disk");
}

// A database that cannot be read to its end is used as far as it was read
// but never written back, so the entries after the stop are not lost.
TEST_F(PluPresetDbTest, DatabaseReadOnlyInPartIsNotWrittenBack) {
  const std::string database =
      "\"3\",\"5\",\"A\",\"\",\"\"\r\n\"3\",\"6\",\"B,\"\"\r\n\"3\",\"7\",\"C\",\"\",\"\"\r\n";
  fixture_.store.write("plupresets.dat", database);
  db_.setFileName(".\\plupresets.dat");
  // Stopping at a malformed line still counts as loaded; loadedWhole() is what tells the two cases
  // apart.
  ASSERT_TRUE(db_.load());
  EXPECT_FALSE(db_.loadedWhole());
  EXPECT_EQ(rowsOf(db_).size(), 1u);
  ASSERT_TRUE(update({command("write", "3", "9", "NEW")}));
  // True although nothing is written: holding back is the intended outcome here, and the new PLU 9
  // stays in memory.
  EXPECT_TRUE(db_.write());
  EXPECT_EQ(fixture_.store.read("plupresets.dat"), database);
  EXPECT_EQ(fixture_.log.untimedLines().back(),
            "DBG: PLU PRESET DB - reading stopped before the end of the file, database left as it "
            "is -> {.\\plupresets.dat}, line={2}");

  // A database that opens but cannot be read at all fails to load.
  std::filesystem::create_directory(fixture_.store.file("folder.dat"));
  PluPresetDb folder;
  folder.setFileName(".\\folder.dat");
  EXPECT_FALSE(folder.load());
  // After the failed load, write() has nothing to do and must not try to replace the folder.
  EXPECT_TRUE(folder.write());
  EXPECT_TRUE(std::filesystem::is_directory(fixture_.store.file("folder.dat")));
}

}  // namespace
}  // namespace engine
