/*
 * Checks the parsing of definition lines at two levels: single lines passed through splitFields
 * into parseFieldDefinition, and a whole file read from a temporary folder. The table covers which
 * lines are accepted, and a fully filled line then shows where each column ends up.
 */
#include "subdrivers/network/field_definition.h"

#include <gtest/gtest.h>

#include "subdrivers/network/field_splitter.h"
#include "tests/support/temp_folder.h"

namespace network {
namespace {

TEST(FieldDefinitionTest, ReadsTheEightColumns) {
  struct Case {
    const char* line;
    bool valid;
  } cases[] = {
      {"1,\"PLU\",0,3,,\"1:9999\",4,", true},
      {"2,\"NAME\",4,20,\"5:1:3\",,5,\"NONAME\"", true},
      {"3,\"TEXT\",5,,,,6,", true},
      {"1,\"PLU\",0,3,,,4", false},          // seven columns
      {"1,\"PLU\",9,3,,,4,", false},         // no type 9
      {"1,\"PLU\",0,3,\"5:1\",,4,", false},  // a condition of two numbers
      {"1,\"PLU\",0,3,,\"1\",4,", false},    // limits without a colon
      {"1,,0,3,,,4,", false},                // no name
  };
  for (const Case& c : cases) {
    std::vector<std::string> columns;
    FieldDefinition definition;
    // Splitting has to succeed first, so that a false result below comes from the definition rules
    // and not from the splitter.
    ASSERT_TRUE(splitFields(c.line, columns)) << c.line;
    EXPECT_EQ(parseFieldDefinition(columns, definition), c.valid) << c.line;
  }
  std::vector<std::string> columns;
  FieldDefinition definition;
  // The limits ":ZZ" have an empty left side, which must give no minimum rather than an empty one.
  ASSERT_TRUE(splitFields("2,\"NAME\",4,20,\"5:1:3\",\":ZZ\",5,\"NONAME\"", columns));
  ASSERT_TRUE(parseFieldDefinition(columns, definition));
  EXPECT_EQ(definition.number, 2);
  EXPECT_EQ(definition.type, 4);
  EXPECT_EQ(definition.length, 20);
  ASSERT_TRUE(definition.condition.has_value());
  EXPECT_EQ(definition.condition->field, 5);
  EXPECT_EQ(definition.condition->byte, 1);
  EXPECT_EQ(definition.condition->bit, 3);
  EXPECT_FALSE(definition.minimum.has_value());
  EXPECT_EQ(definition.maximum, "ZZ");
  EXPECT_EQ(definition.position, 5);
  EXPECT_EQ(definition.defaultValue, "NONAME");
}

TEST(FieldDefinitionTest, FileReadingStopsAtAnInvalidLine) {
  testing_support::TempFolder folder;
  folder.write("25.def",
               "# PLU record\r\n1,\"PLU\",0,3,,,3,\r\n2,\"NAME\",4,20,,,4,\r\nnonsense\r\n"
               "3,\"PRICE\",0,2,,,5,\r\n");
  // The count of 2 requires the # line to be passed over and the carriage returns to be dropped.
  // The PRICE line is well formed but stands after the bad one, so it is not read.
  DefinitionFile file = readDefinitionFile(folder.file("25.def"));
  EXPECT_TRUE(file.opened);
  EXPECT_FALSE(file.valid);
  EXPECT_EQ(file.fields.size(), 2u);
  EXPECT_FALSE(readDefinitionFile(folder.file("26.def")).opened);
}

}  // namespace
}  // namespace network
