#include "subdrivers/network/field_splitter.h"

#include <gtest/gtest.h>

namespace network {
namespace {

using Fields = std::vector<std::string>;

TEST(FieldSplitterTest, SplitsAsTheFilesAreWritten) {
  struct Case {
    const char* line;
    bool valid;
    Fields fields;
  } cases[] = {
      {"3,192.168.1.17,\"SKAP\",\"V2\"", true, {"3", "192.168.1.17", "SKAP", "V2"}},
      {"1,\"W\",25,1A,\"APPLES\",150", true, {"1", "W", "25", "1A", "APPLES", "150"}},
      {"1,,2", true, {"1", "", "2"}},
      {"1,2,", true, {"1", "2", ""}},
      {"1,2 ", true, {"1", "2", ""}},
      {"1 2", true, {"1", "2"}},
      {"1, 2", true, {"1", "2"}},
      {",1", true, {"", "1"}},
      {"\"a\\\"b\",1", true, {"a\\\"b", "1"}},                        // an escaped quote stays
      {"\"LINE 1\":\"LINE 2\",1", true, {"LINE 1\":\"LINE 2", "1"}},  // a join
      {"\"A\":\"\"", true, {"A\":\""}},                               // an empty last part
      {"\"A\":\"\",2", true, {"A\":\"", "2"}},
      {"1,R,2", false, {}},  // R is no hexadecimal figure
      {"1,\"R", false, {}},  // no closing quote
      {"1,\"", false, {}},   // a quote that would open a field at the end
      {"1;2", false, {}},
  };
  for (const Case& c : cases) {
    Fields fields;
    EXPECT_EQ(splitFields(c.line, fields), c.valid) << c.line;
    if (c.valid) {
      EXPECT_EQ(fields, c.fields) << c.line;
    }
  }
}

}  // namespace
}  // namespace network
