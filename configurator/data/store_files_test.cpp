/*
 * Checks StoreFiles against real files in a temporary folder. Each test writes the bytes it needs,
 * loads them into a CStoreData and compares the entries, the result code or the records made from
 * them. The fixture shares the folder, the StoreFiles on it and one store; tests that need a fresh
 * store make their own. One shared set of files serves the round trip, while the other tests write
 * their own odd cases.
 */
#include "configurator/data/store_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/record_file.h"
#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

// The data files as the configuration program writes them.
const std::pair<const char*, const char*> kFiles[] = {
    {"afd.cfg", "\"2\",\"Deli\"\r\n\"5\",\"Fresh\"\r\n"},
    {"config.cfg",
     "\"11\",\"5\",\"SKAP\",\"84\",\"A\",\"0\",\"1\",\"net\",\"Fresh 1\",\"10.0.0.11\",\"1\"\r\n"
     "\"21\",\"2;5\",\"LQ30\",\"48\",\"A\",\"0\",\"1\",\"lq30\",\"Deli \\\"A\\\"\",\"COM1\","
     "\"9600\",\"8\",\"1\",\"0\"\r\n"},
    {"plupresets.dat",
     "\"11\",\"1001\",\"BANANAS\",\"1\",\"BANANA\"\r\n\"11\",\"1002\",\"APPLES\",\"\",\"\"\r\n"},
    {"headfoot.dat", "\"11\",\"FRESH\",\"MAIN ST\",\"\",\"THANK YOU\"\r\n"},
    {"clerk.dat", "\"1\",\"ANN\"\r\n\"9999\",\"ZOE\"\r\n"},
    {"Newstrailer.dat", "\"11\",\"1\",\"FRESH EVERY DAY\"\r\n\"11\",\"3\",\"OPEN SUNDAYS\"\r\n"},
};

class StoreFilesTest : public ::testing::Test {
 protected:
  // The slash is needed because StoreFiles puts directory and file name together without adding
  // one.
  StoreFilesTest() : files_(folder_.path() + "/") {}

  void writeAll() {
    for (const auto& [name, bytes] : kFiles) folder_.write(name, bytes);
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test's own checks
  // still run afterwards.
  void loadAll() {
    ASSERT_EQ(files_.loadDepartments(data_), StoreFiles::kLoaded);
    ASSERT_EQ(files_.loadScales(data_), StoreFiles::kLoaded);
    ASSERT_EQ(files_.loadPluPresets(data_), StoreFiles::kLoaded);
    ASSERT_EQ(files_.loadReceiptTexts(data_), StoreFiles::kLoaded);
    ASSERT_EQ(files_.loadClerks(data_), StoreFiles::kLoaded);
    ASSERT_EQ(files_.loadNewsLines(data_), StoreFiles::kLoaded);
  }

  // Declared before files_ because members are built in this order and files_ takes its path from
  // the folder.
  testing_support::TempFolder folder_;
  StoreFiles files_;
  CStoreData data_;
};

TEST_F(StoreFilesTest, EveryFileIsRead) {
  writeAll();
  loadAll();
  // Scale 21 has the harder record: two departments, quotes inside the name and five parameters.
  CScale deli = *data_.scale(21);
  EXPECT_EQ(deli.departments, (std::vector<int>{2, 5}));
  EXPECT_EQ(deli.name, "Deli \"A\"");
  EXPECT_EQ(deli.parameters, (std::vector<std::string>{"COM1", "9600", "8", "1", "0"}));
  EXPECT_EQ(data_.pluPreset(11, 1001)->key, 1);
  // PLU 1002 has an empty key field, which must read as no key and not as key 0.
  EXPECT_EQ(data_.pluPreset(11, 1002)->key, std::nullopt);
  // What is read is what a save would write: each file as the program writes it.
  for (DataFile file : kDataFiles) {
    std::string written;
    for (const auto& fields : StoreFiles::recordsOf(file, data_)) {
      written += common::RecordFile::formatRecord(fields);
      // formatRecord ends its line with a bare line feed; the carriage return goes in just before
      // it, to match the CR LF of the files.
      written.insert(written.size() - 1, 1, '\r');
    }
    // Compares whole files byte by byte, so a change in field order, quoting or line ends shows up
    // here, with the file's name in the message.
    EXPECT_EQ(written, folder_.read(StoreFiles::nameOf(file))) << StoreFiles::nameOf(file);
  }
}

// Covers what the store does with records that are well formed but unsorted, repeated or out of
// range: the load succeeds and only the contents differ.
TEST_F(StoreFilesTest, OrderDuplicatesAndRecordsThatAreDropped) {
  folder_.write("afd.cfg",
                "\"5\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n\"9\",\"Bakery\"\r\n"
                "\"0\",\"None\"\r\n\"4\",\"\"\r\n\"2\",\"Second\"\r\n");
  folder_.write("clerk.dat", "\"10000\",\"TOO HIGH\"\r\n\"7\",\"EVE\"\r\n");
  folder_.write("plupresets.dat",
                "\"1\",\"5\",\"FIRST\",\"\",\"\"\r\n\"1\",\"5\",\"SECOND\",\"2\",\"X\"\r\n");
  folder_.write("Newstrailer.dat", "\"1\",\"1\",\"KEPT\"\r\n\"1\",\"2\",\"CLEARED\"\r\n");
  // A line that is no record ends the reading: what came before is kept.
  folder_.write("headfoot.dat",
                "\"1\",\"H1\",\"H2\",\"H3\",\"F\"\r\n\"2\",\"H1\" \"H2\"\r\n"
                "\"3\",\"H1\",\"H2\",\"H3\",\"F\"\r\n");
  loadAll();
  std::vector<int> numbers;
  for (const CDepartment& d : data_.departments()) numbers.push_back(d.number);
  // The file has 5, 2, 9, 0, 4 and 2 again. Number 0 and the nameless 4 are dropped, the second 2
  // is refused, and the rest come out ascending.
  EXPECT_EQ(numbers, (std::vector<int>{2, 5, 9}));
  // For a repeated number the first record wins; the PLU preset below follows the same rule.
  EXPECT_EQ(data_.department(2)->name, "Deli");
  // Clerk 10000 is dropped while 9999 is accepted in the shared files, so the limit lies between
  // them.
  EXPECT_EQ(data_.clerks().size(), 1u);
  EXPECT_EQ(data_.pluPreset(1, 5)->pluName, "FIRST");
  // The second record lacks a comma between two fields, so reading stops there and the well-formed
  // third is not reached.
  EXPECT_EQ(data_.receiptTexts().size(), 1u);
  // A cleared news line is not written.
  data_.removeNewsLines(1);
  data_.addNewsLine({1, 1, "KEPT"});
  // An empty text stands for a cleared line; whatever the store does with it, no record may come
  // out.
  data_.addNewsLine({1, 2, ""});
  EXPECT_EQ(StoreFiles::recordsOf(DataFile::NewsLines, data_),
            (std::vector<StoreFiles::Fields>{{"1", "1", "KEPT"}}));
}

TEST_F(StoreFilesTest, RecordsWithTooFewFieldsFailTheLoad) {
  const std::pair<const char*, std::function<int(StoreFiles&, CStoreData&)>> cases[] = {
      {"config.cfg", [](StoreFiles& f, CStoreData& d) { return f.loadScales(d); }},
      {"afd.cfg", [](StoreFiles& f, CStoreData& d) { return f.loadDepartments(d); }},
      {"plupresets.dat", [](StoreFiles& f, CStoreData& d) { return f.loadPluPresets(d); }},
  };
  // One field short of the nine a scale needs.
  folder_.write("config.cfg", "\"1\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\"\r\n");  // 8
  folder_.write("afd.cfg", "\"1\"\r\n");
  folder_.write("plupresets.dat", "\"1\",\"5\",\"A\",\"\",\"\",\"\"\r\n");  // 6: not exactly 5
  for (const auto& [name, load] : cases) {
    // A fresh store per case, so that nothing from an earlier case can affect the result.
    CStoreData data;
    EXPECT_EQ(load(files_, data), StoreFiles::kTooFewFields) << name;
  }
  // A missing file is an empty one.
  EXPECT_EQ(files_.loadClerks(data_), StoreFiles::kLoaded);
}

// Two sub-drivers, one with a key in the settings and one without, show both outcomes of the
// connection kind lookup.
TEST_F(StoreFilesTest, ScaleTypesComeFromEachSubDriverWithItsConnectionKind) {
  folder_.write("subdrivs.cfg",
                "\"Net\",\"net\",\"./subdrivers/net/\",\"skapeth\",1,100,120\r\n"
                "\"Lq\",\"lq30\",\"./subdrivers/lq30/\",\"lq30com\",1,100,120\r\n");
  // The same type twice: the store must keep it once.
  folder_.write("protocol/net/config/types.dat",
                "\"1\",\"SKAP\",\"84\"\r\n\"1\",\"SKAP\",\"84\"\r\n");
  folder_.write("protocol/lq30/config/types.dat",
                "\"1\",\"LQ30\",\"48\"\r\n\"2\",\"LQ30\",\"24\"\r\n");
  common::ProfileFile settings;
  // Upper case on purpose, since the kind is matched in any case.
  folder_.write("VexoGui.ini", "[scaletype]\r\nskapeth=ETH\r\n");
  ASSERT_TRUE(settings.load(folder_.file("VexoGui.ini")));
  std::vector<std::string> reported;
  auto report = [&](const CScaleType& t) { reported.push_back(t.name + std::to_string(t.number)); };
  ASSERT_EQ(files_.loadSubDrivers(data_, settings, report), StoreFiles::kLoaded);
  std::vector<CScaleType> types = data_.scaleTypes();
  // One type for net after the duplicate, two for lq30. ASSERT rather than EXPECT, because the
  // lines below index into the list.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].kind, ConnectionKind::Network);
  EXPECT_EQ(types[0].subDriverTag, "net");
  EXPECT_EQ(types[2].kind, ConnectionKind::Unknown);  // lq30com has no "scaletype" key
  // Name and number run together: LQ30 with 48 gives "LQ3048". The net type is not reported
  // because its kind is known.
  EXPECT_EQ(reported, (std::vector<std::string>{"LQ3048", "LQ3024"}));

  // Only the second sub-driver loses its list, so the load fails although the first one can still
  // be read.
  std::filesystem::remove(folder_.file("protocol/lq30/config/types.dat"));
  CStoreData again;
  EXPECT_EQ(files_.loadSubDrivers(again, settings, report), StoreFiles::kTypesMissing);
}

}  // namespace
}  // namespace configurator
