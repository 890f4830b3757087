/*
 * Checks how records addressed by department, by scale or by both are spread over a store of three
 * scales. SetUp writes and loads that store anew for each test. The convert helper runs one record
 * through DepartmentToScale and turns the outcome into short strings that the table in Cases
 * compares. The other tests look at the copied scale settings, at a failing set and at the reports
 * written to the log.
 */
#include "engine/store/department_to_scale.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace engine {
namespace {

using testing_support::StoreFixture;

// Scale 1 (departments 1, 2; sub-driver skap), scale 2 (department 3, slave
// of 1, type B), scale 5 (departments 7 and 3; sub-driver lq).
class DepartmentToScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Empty definitions are enough, as the scale records below carry no values after the name; the
    // files must exist for those scales to load.
    fixture_.writeLines(".\\protocol\\skap\\config\\config.def", {});
    fixture_.writeLines(".\\protocol\\lq\\config\\config.def", {});
    fixture_.writeLines(".\\config.cfg", {"1,\"1;2\",\"A\",0,\"A\",0,0,\"skap\",\"one\"",
                                          "2,\"3\",\"B\",0,\"A\",1,4,\"skap\",\"two\"",
                                          "5,\"7;3\",\"C\",0,\"A\",0,0,\"lq\",\"five\""});
    // No sub-drivers are needed, but load fails if the file cannot be opened.
    fixture_.writeLines(".\\subdrivs.cfg", {});
    ASSERT_EQ(configuration_.load(".\\config.cfg", ".\\subdrivs.cfg"), 0);
  }

  // Scale/department pairs ("scale/afd0,afd1") of the records `afd`/`scale` becomes.
  std::vector<std::string> convert(const std::string& afd, const std::string& scale) {
    DataRecord record;
    record.setCommand("PLU");
    // Left out when empty, so that the record has no department at all instead of one with empty
    // text.
    if (!afd.empty()) record.insertDepartment(0, afd);
    record.setScale(scale);
    RecordSet records;
    records.addCopy(record);
    DepartmentToScale converter(configuration_);
    // The marker separates a failed conversion from a successful one without targets, which
    // returns an empty list.
    if (!converter.convert(records)) return {"<fail>"};
    std::vector<std::string> result;
    for (const DataRecord& r : records) {
      std::string text = std::string(r.scale()) + "/";
      for (std::size_t i = 0; i < r.departmentCount(); ++i) {
        if (i > 0) text += ",";
        text += r.department(i);
      }
      result.push_back(text + " " + std::string(r.subDriver()));
    }
    return result;
  }

  StoreFixture fixture_;
  ConfigurationManager configuration_;
};

// Department 0 gives five results, one per scale and department pair (2 + 1 + 2), with 7 before 3
// as in the file. With scale 5 given, department 0 is not expanded and stays as it is. Department
// 9 belongs to no scale and succeeds with nothing, whereas scale 9 is not configured and fails.
TEST_F(DepartmentToScaleTest, Cases) {
  using Result = std::vector<std::string>;
  struct Case {
    const char* afd;
    const char* scale;
    Result result;
  } cases[] = {
      {"", "0", {"1/1,2 skap", "2/3 skap", "5/7,3 lq"}},
      {"", "2", {"2/3 skap"}},
      {"", "02", {"02/3 skap"}},  // a scale given keeps its text
      {"3", "", {"2/3 skap", "5/3 lq"}},
      {"9", "", {}},
      {"0", "", {"1/1 skap", "1/2 skap", "2/3 skap", "5/7 lq", "5/3 lq"}},
      {"7", "1", {"1/7 skap"}},
      {"0", "5", {"5/0 lq"}},
      {"", "9", {"<fail>"}},
      {"7", "9", {"<fail>"}},
      {"", "", {"<fail>"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.afd, c.scale), c.result) << "afd " << c.afd << " scale " << c.scale;
  }
}

TEST_F(DepartmentToScaleTest, CopiesCarryTheScaleSettings) {
  DataRecord record;
  record.setScale("2");
  record.setPluNumber("17");
  RecordSet result;
  result.add(std::move(record));
  // One record with one target takes the path that changes it in place, so this also shows that
  // the PLU number survives there.
  ASSERT_TRUE(DepartmentToScale(configuration_).convert(result));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].subDriver(), "skap");
  EXPECT_EQ(result[0].masterScale(), "1");
  EXPECT_EQ(result[0].slaveScale(), "4");
  EXPECT_EQ(result[0].scaleType(), "B");
  EXPECT_EQ(result[0].pluNumber(), "17");
}

TEST_F(DepartmentToScaleTest, AFailingRecordLeavesTheSetAlone) {
  RecordSet records;
  DataRecord good;
  good.setScale("1");
  DataRecord bad;
  bad.setScale("009");  // reported as a number
  bad.setCommand("PLU");
  // The good record comes first, so its empty sub-driver below proves that nothing was applied
  // before the bad one was found.
  records.addCopy(good);
  records.addCopy(bad);
  EXPECT_FALSE(DepartmentToScale(configuration_).convert(records));
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].subDriver(), "");
  // The status report comes first, then the reason, then the line from convert. The scale "009"
  // shows up as 9.
  EXPECT_EQ(
      fixture_.log.untimedLines(),
      (std::vector<std::string>{"UC2,9,PLU", "DBG: DEPARTMENT TO SCALE - invalid scale specified",
                                "DBG: DEPARTMENT TO SCALE - error converting from AFD to SCALE"}));

  // A new capture, so that front() below is the first line of this conversion and not one of the
  // lines above. UM1 carries the command but no scale, as none was given.
  testing_support::RunLogCapture log;
  RecordSet neither;
  DataRecord empty;
  empty.setCommand("DEL");
  neither.addCopy(empty);
  EXPECT_FALSE(DepartmentToScale(configuration_).convert(neither));
  EXPECT_EQ(log.untimedLines().front(), "UM1,DEL");
}

}  // namespace
}  // namespace engine
