#include "configurator/data/store_file_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

using Lines = std::vector<std::string>;

TEST(RecordFileContentTest, WhereTheReadingStops) {
  struct Case {
    std::string bytes;
    std::int32_t stopLine;
    std::size_t lines;
  } cases[] = {
      {"\"1\",\"A\"\r\n# note\r\n\r\n\"2\",\"B\"\r\n", 0, 4},
      {"", 0, 0},
      {"\"1\",\"A\"\n\"2\",\"B\"\n", 1, 0},                     // LF alone: no line ends at all
      {"\"1\",\"A\"\r\"2\",\"B\"\r", 1, 0},                     // CR alone
      {"\"1\",\"A\"\r\n\"2\",\"B\"", 2, 1},                     // a last line without CR LF
      {"\"1\",\"A\"\r\n\"2\" \"B\"\r\n\"3\",\"C\"\r\n", 2, 1},  // no record
  };
  for (const Case& c : cases) {
    RecordFileContent content = parseRecordFileContent(c.bytes);
    EXPECT_EQ(content.stopLine, c.stopLine) << c.bytes;
    EXPECT_EQ(content.lines.size(), c.lines) << c.bytes;
    EXPECT_EQ(content.bytes, c.bytes);
  }
  // A line written back unchanged keeps its bytes, even a CR the readers drop.
  RecordFileContent odd = parseRecordFileContent("\"1\",\"A\"\r\r\n");
  EXPECT_EQ(odd.lines.at(0).fields, (Lines{"1", "A"}));
  EXPECT_EQ(odd.text(), "\"1\",\"A\"\r\r\n");
}

// The data files of a store, read by a keeper; the questions it asks are
// answered by `answer` and noted in `asked`.
class StoreFileKeeperTest : public ::testing::Test {
 protected:
  StoreFileKeeperTest() : keeper_(folder_.path() + "/") {}

  void load() {
    for (DataFile file : kDataFiles) ASSERT_EQ(keeper_.load(file, data_), StoreFiles::kLoaded);
  }
  StoreFileKeeper::SaveResult save() {
    auto noted = [](std::string question, bool again) {
      return again ? question + " again" : question;
    };
    StoreFileKeeper::Questions questions{
        [this, noted](const std::string& file, std::int32_t line, bool again) {
          asked_.push_back(noted(file + ":" + std::to_string(line), again));
          return answerAfter(whileAsked_);
        },
        [this, noted](const std::string& file, StoreFileKeeper::OtherChange how, bool again) {
          const char* told[] = {" clashes", " emptied", " removed"};
          asked_.push_back(noted(file + told[static_cast<int>(how)], again));
          return answerAfter(whileAsked_);
        }};
    return keeper_.saveAll(data_, questions);
  }
  // Another program's write while a question is open, at most once a question.
  bool answerAfter(std::vector<std::function<void()>>& writes) {
    if (!writes.empty()) {
      writes.front()();
      writes.erase(writes.begin());
    }
    return answer_;
  }
  std::string departmentName(int number) const {
    std::optional<CDepartment> department = data_.department(number);
    return department ? department->name : "(none)";
  }
  void rename(int department, const std::string& name) {
    data_.removeDepartment(department);
    data_.addDepartment({department, name});
  }
  std::function<void()> append(const std::string& name, const std::string& bytes) {
    return [this, name, bytes] { folder_.write(name, folder_.read(name) + bytes); };
  }

  testing_support::TempFolder folder_;
  StoreFileKeeper keeper_;
  CStoreData data_;
  Lines asked_;
  bool answer_ = false;
  // What other programs write while the questions are open, one a question.
  std::vector<std::function<void()>> whileAsked_;
};

// Lines of another system's editor, an order of its own, records the
// program does not take, comments: a file the user did not change is not
// written, whatever it holds.
TEST_F(StoreFileKeeperTest, AFileTheUserDidNotChangeIsNotWritten) {
  const std::pair<const char*, const char*> files[] = {
      {"afd.cfg", "\"5\",\"Fresh\"\n\"2\",\"Deli\"\n"},
      {"config.cfg",
       "# scales\r\n\"11\",\"5\",\"SKAP\",\"84\",\"A\",0,1,\"net\",\"F\",\"1.2.3.4\",1\r\n"},
      {"plupresets.dat", "\"11\",\"1\",\"A\",\"\",\"\"\r\n\"11\",\"1\",\"TWICE\",\"\",\"\"\r\n"},
      {"clerk.dat", "\"1\",\"ANN\",\"extra\"\r\n\"10000\",\"NO\"\r\n\"2\",\"BOB\""},
      {"Newstrailer.dat", "\"11\",\"1\",\"\"\r\n"},
  };
  for (const auto& [name, bytes] : files) folder_.write(name, bytes);
  load();
  StoreFileKeeper::SaveResult saved = save();
  EXPECT_TRUE(saved.written);
  EXPECT_FALSE(saved.dataReread);
  EXPECT_EQ(asked_, Lines{});
  for (const auto& [name, bytes] : files) EXPECT_EQ(folder_.read(name), bytes) << name;
  EXPECT_FALSE(folder_.exists("headfoot.dat"));
  EXPECT_EQ(keeper_.readInPart().size(), 2u);  // afd.cfg at line 1, clerk.dat at line 3
}

// A file read only in part is written only when the user changed records
// of it and then says so; what followed the stop is gone then.
TEST_F(StoreFileKeeperTest, AFileReadInPartIsWrittenOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* stop;
    std::function<void(CStoreData&)> change;
    std::string written;
  } cases[] = {
      {"afd.cfg", "\"1\",\"Fresh\"\n\"2\",\"Deli\"\n", "afd.cfg:1",
       [](CStoreData& d) {
         d.addDepartment({3, "Bakery"});
       },
       "\"3\",\"Bakery\"\r\n"},
      {"clerk.dat", "\"1\",\"ANN\"\r\n\"2\",\"BOB\"", "clerk.dat:2",
       [](CStoreData& d) {
         d.addClerk({3, "CY"});
       },
       "\"1\",\"ANN\"\r\n\"3\",\"CY\"\r\n"},
      {"config.cfg",
       "\"11\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\",\"A\"\r\n\"12\" \"x\"\r\n"
       "\"13\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\",\"C\"\r\n",
       "config.cfg:2",
       [](CStoreData& d) {
         CScale scale = *d.scale(11);
         scale.name = "Z";
         d.removeScale(11);
         d.addScale(scale);
       },
       "\"11\",\"1\",\"T\",\"0\",\"A\",\"0\",\"1\",\"net\",\"Z\"\r\n"},
      {"plupresets.dat", "\"11\",\"1\",\"A\",\"\",\"\"\r\n\"11\",\"2\",\"B\"\r", "plupresets.dat:2",
       [](CStoreData& d) { d.setPresetKey(11, 1, 4, "K"); }, "\"11\",\"1\",\"A\",\"4\",\"K\"\r\n"},
  };
  for (const Case& c : cases) {
    for (bool yes : {false, true}) {
      testing_support::TempFolder folder;
      folder.write(c.name, c.bytes);
      StoreFileKeeper keeper(folder.path() + "/");
      CStoreData data;
      for (DataFile file : kDataFiles) ASSERT_EQ(keeper.load(file, data), StoreFiles::kLoaded);
      c.change(data);
      Lines asked;
      StoreFileKeeper::Questions questions{
          [&](const std::string& file, std::int32_t line, bool) {
            asked.push_back(file + ":" + std::to_string(line));
            return yes;
          },
          [](const std::string&, StoreFileKeeper::OtherChange, bool) { return false; }};
      EXPECT_TRUE(keeper.saveAll(data, questions).written) << c.name;
      EXPECT_EQ(asked, Lines{c.stop}) << c.name;
      EXPECT_EQ(folder.read(c.name), yes ? c.written : c.bytes) << c.name << " " << yes;
    }
  }
}

// The engine rewrote the database while the program was open: the user's
// change goes on top, and the data takes the engine's records.
TEST_F(StoreFileKeeperTest, TheUsersChangesGoOnTopOfAnotherProgramsChanges) {
  folder_.write(
      "plupresets.dat",
      "\"11\",\"1001\",\"BANANAS\",\"\",\"\"\r\n\"11\",\"1002\",\"APPLES\",\"\",\"\"\r\n");
  load();
  folder_.write("plupresets.dat",
                "\"11\",\"1002\",\"APPLES\",\"\",\"\"\r\n\"11\",\"1001\",\"BANANAS\",\"\",\"\"\r\n"
                "\"11\",\"4444\",\"NEW PRODUCT\",\"\",\"\"\r\n");
  data_.setPresetKey(11, 1002, 7, "APPLE");
  StoreFileKeeper::SaveResult saved = save();
  EXPECT_TRUE(saved.written);
  EXPECT_TRUE(saved.dataReread);
  EXPECT_EQ(asked_, Lines{});
  EXPECT_EQ(
      folder_.read("plupresets.dat"),
      "\"11\",\"1002\",\"APPLES\",\"7\",\"APPLE\"\r\n\"11\",\"1001\",\"BANANAS\",\"\",\"\"\r\n"
      "\"11\",\"4444\",\"NEW PRODUCT\",\"\",\"\"\r\n");
  EXPECT_EQ(data_.pluPreset(11, 4444)->pluName, "NEW PRODUCT");
  // Saved again with nothing changed, the file stays.
  folder_.write("plupresets.dat", folder_.read("plupresets.dat") + "# by hand\r\n");
  EXPECT_TRUE(save().written);
  EXPECT_NE(folder_.read("plupresets.dat").find("# by hand"), std::string::npos);
}

TEST_F(StoreFileKeeperTest, ChangesToOneRecordOnBothSidesAreAsked) {
  const std::string before = "\"1\",\"ANN\"\r\n\"2\",\"BOB\"\r\n";
  const std::string theirs = "\"1\",\"ANNE\"\r\n\"2\",\"BOB\"\r\n";
  for (bool yes : {false, true}) {
    folder_.write("clerk.dat", before);
    data_ = CStoreData();
    keeper_ = StoreFileKeeper(folder_.path() + "/");
    load();
    folder_.write("clerk.dat", theirs);
    data_.removeClerk(1);
    data_.addClerk({1, "ANNA"});
    data_.addClerk({3, "CY"});
    asked_.clear();
    answer_ = yes;
    EXPECT_TRUE(save().written);
    EXPECT_EQ(asked_, Lines{"clerk.dat clashes"});
    // The user's other change is saved either way.
    EXPECT_EQ(folder_.read("clerk.dat"),
              std::string(yes ? "\"1\",\"ANNA\"\r\n" : "\"1\",\"ANNE\"\r\n") +
                  "\"2\",\"BOB\"\r\n\"3\",\"CY\"\r\n");
    EXPECT_EQ(data_.clerk(1)->name, yes ? "ANNA" : "ANNE");
  }
}

// The question is open while another program writes the file again: the
// answer goes on the file as it is then. An answer is about the clashes
// it was asked about; a clash that came up meanwhile is asked about anew.
TEST_F(StoreFileKeeperTest, AnAnswerGoesOnTheFileAsItIsWhenItComes) {
  const std::string read = "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n\"3\",\"Bakery\"\r\n";
  const std::string byHand = "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n\"3\",\"Bread\"\r\n";
  struct Case {
    const char* what;
    std::vector<std::function<void()>> whileAsked;
    Lines asked;
    const char* deli;  // department 2 after a Yes
    const char* deliAfterNo;
  } cases[] = {
      {"a new department",
       {append("afd.cfg", "\"9\",\"Nuts\"\r\n")},
       {"afd.cfg clashes"},
       "Fine food",
       "Fine food"},
      {"a new department and a new clash",
       {[this] {
         folder_.write("afd.cfg",
                       "\"1\",\"Fresh\"\r\n\"2\",\"Salads\"\r\n"
                       "\"3\",\"Bread\"\r\n\"9\",\"Nuts\"\r\n");
       }},
       {"afd.cfg clashes", "afd.cfg clashes again"},
       "Fine food",
       "Salads"},
  };
  for (Case& c : cases) {
    for (bool yes : {true, false}) {
      folder_.write("afd.cfg", read);
      data_ = CStoreData();
      keeper_ = StoreFileKeeper(folder_.path() + "/");
      load();
      rename(2, "Fine food");
      rename(3, "Cakes");
      folder_.write("afd.cfg", byHand);
      asked_.clear();
      whileAsked_ = c.whileAsked;
      answer_ = yes;
      EXPECT_TRUE(save().written) << c.what;
      EXPECT_EQ(asked_, c.asked) << c.what;
      const char* bakery = yes ? "Cakes" : "Bread";
      const char* deli = yes ? c.deli : c.deliAfterNo;
      EXPECT_EQ(folder_.read("afd.cfg"), std::string("\"1\",\"Fresh\"\r\n\"2\",\"") + deli +
                                             "\"\r\n\"3\",\"" + bakery + "\"\r\n\"9\",\"Nuts\"\r\n")
          << c.what << " " << yes;
      EXPECT_EQ(departmentName(9), "Nuts") << c.what << " " << yes;
      EXPECT_EQ(departmentName(3), bakery) << c.what << " " << yes;
    }
  }
}

// The other program emptied or removed the file the user changed: the
// question says so. Yes writes the user's records into it, and only them;
// No leaves it as the other program left it.
TEST_F(StoreFileKeeperTest, AFileEmptiedOrRemovedIsNamedSoInTheQuestion) {
  struct Case {
    const char* how;
    std::optional<std::string> left;  // what the other program left in it
  } cases[] = {{"emptied", ""}, {"emptied", "# none left\r\n"}, {"removed", std::nullopt}};
  for (const Case& c : cases) {
    for (bool yes : {true, false}) {
      folder_.write("afd.cfg", "\"1\",\"Fresh\"\r\n\"2\",\"Deli\"\r\n\"3\",\"Bakery\"\r\n");
      data_ = CStoreData();
      keeper_ = StoreFileKeeper(folder_.path() + "/");
      load();
      rename(3, "Cakes");
      if (c.left) {
        folder_.write("afd.cfg", *c.left);
      } else {
        std::filesystem::remove(folder_.file("afd.cfg"));
      }
      asked_.clear();
      answer_ = yes;
      EXPECT_TRUE(save().written) << c.how;
      EXPECT_EQ(asked_, Lines{std::string("afd.cfg ") + c.how}) << yes;
      std::string left = c.left.value_or("");
      EXPECT_EQ(folder_.read("afd.cfg"), yes ? left + "\"3\",\"Cakes\"\r\n" : left)
          << c.how << " " << yes;
      // No leaves a removed file removed.
      EXPECT_EQ(folder_.exists("afd.cfg"), yes || c.left.has_value()) << c.how << " " << yes;
      EXPECT_EQ(data_.departments().size(), yes ? 1u : 0u) << c.how << " " << yes;
    }
  }
}

// The file was read only in part, and another program wrote it whole while
// the question was open: nothing would be dropped now, so the user's change
// goes on top of the whole file, whatever the answer.
TEST_F(StoreFileKeeperTest, AFileReadInPartThatWasWrittenWholeMeanwhileIsMerged) {
  for (bool yes : {true, false}) {
    folder_.write("clerk.dat", "\"1\",\"ANN\"\r\n\"2\",\"BOB\"");
    data_ = CStoreData();
    keeper_ = StoreFileKeeper(folder_.path() + "/");
    load();
    data_.addClerk({3, "CY"});
    asked_.clear();
    answer_ = yes;
    whileAsked_ = {[this] {
      folder_.write("clerk.dat", "\"1\",\"ANN\"\r\n\"2\",\"BOB\"\r\n\"4\",\"DAN\"\r\n");
    }};
    EXPECT_TRUE(save().written);
    EXPECT_EQ(asked_, Lines{"clerk.dat:2"});
    EXPECT_EQ(folder_.read("clerk.dat"),
              "\"1\",\"ANN\"\r\n\"2\",\"BOB\"\r\n\"3\",\"CY\"\r\n\"4\",\"DAN\"\r\n")
        << yes;
    EXPECT_EQ(data_.clerks().size(), 4u);
  }
}

// A changed record keeps the fields after the known ones; comments, records
// the program does not take and the rest of the file stay, put in the order
// of their numbers.
TEST_F(StoreFileKeeperTest, ACommentAndFieldsAfterTheKnownOnesStay) {
  folder_.write("afd.cfg",
                "# our departments\r\n\"5\",\"Fresh\",\"kept\"\r\n\"2\",\"Deli\"\r\n"
                "# closed\r\n\"0\",\"None\"\r\n\"9\",\"Bakery\"\r\n");
  load();
  data_.removeDepartment(5);
  data_.addDepartment({5, "Fruit"});
  data_.addDepartment({7, "Fish"});
  EXPECT_TRUE(save().written);
  EXPECT_EQ(folder_.read("afd.cfg"),
            "# closed\r\n\"0\",\"None\"\r\n\"2\",\"Deli\"\r\n# our departments\r\n"
            "\"5\",\"Fruit\",\"kept\"\r\n\"7\",\"Fish\"\r\n\"9\",\"Bakery\"\r\n");
  data_.removeDepartment(2);
  EXPECT_TRUE(save().written);
  EXPECT_EQ(folder_.read("afd.cfg"),
            "# closed\r\n\"0\",\"None\"\r\n# our departments\r\n"
            "\"5\",\"Fruit\",\"kept\"\r\n\"7\",\"Fish\"\r\n\"9\",\"Bakery\"\r\n");
}

TEST_F(StoreFileKeeperTest, AFileThatCannotBeWrittenStopsTheSave) {
  folder_.write("afd.cfg", "\"2\",\"Deli\"\r\n");
  folder_.write("clerk.dat", "\"1\",\"ANN\"\r\n");
  folder_.write("Newstrailer.dat", "\"11\",\"1\",\"OPEN\"\r\n");
  load();
  data_.addDepartment({7, "Bakery"});
  data_.addClerk({2, "BOB"});
  data_.addNewsLine({11, 2, "SUNDAYS"});
  // clerk.dat cannot be written: it became a link, which is never replaced.
  std::filesystem::rename(folder_.file("clerk.dat"), folder_.file("clerk.real"));
  std::filesystem::create_symlink(folder_.file("clerk.real"), folder_.file("clerk.dat"));
  StoreFileKeeper::SaveResult saved = save();
  EXPECT_FALSE(saved.written);
  EXPECT_EQ(saved.failedPath, folder_.file("clerk.dat"));
  EXPECT_EQ(folder_.read("clerk.dat"), "\"1\",\"ANN\"\r\n");  // the old file, whole
  EXPECT_EQ(folder_.read("afd.cfg"), "\"2\",\"Deli\"\r\n\"7\",\"Bakery\"\r\n");  // before it
  EXPECT_EQ(folder_.read("Newstrailer.dat"), "\"11\",\"1\",\"OPEN\"\r\n");       // after it
}

// After an engine run the database is read again, unless the user changed
// records of it that are not saved yet.
TEST_F(StoreFileKeeperTest, TheDatabaseIsReadAgainAfterTheEngine) {
  folder_.write("plupresets.dat", "\"11\",\"1\",\"A\",\"\",\"\"\r\n");
  load();
  EXPECT_FALSE(keeper_.reread(DataFile::PluPresets, data_));
  folder_.write("plupresets.dat",
                "\"11\",\"1\",\"A\",\"\",\"\"\r\n\"11\",\"2\",\"B\",\"\",\"\"\r\n");
  EXPECT_TRUE(keeper_.reread(DataFile::PluPresets, data_));
  EXPECT_EQ(data_.pluPresets().size(), 2u);
  data_.setPresetKey(11, 1, 3, "");
  folder_.write("plupresets.dat", "\"11\",\"2\",\"B\",\"\",\"\"\r\n");
  EXPECT_FALSE(keeper_.reread(DataFile::PluPresets, data_));
  EXPECT_EQ(data_.pluPreset(11, 1)->key, 3);
}

}  // namespace
}  // namespace configurator
