#include "subdrivers/network/request.h"

#include <gtest/gtest.h>

#include "subdrivers/network/field_splitter.h"
#include "tests/support/temp_folder.h"

namespace network {
namespace {

struct RequestCase {
  const char* line;
  const char* expected;  ///< request bytes in hexadecimal, or the error line
};

class RequestTest : public ::testing::TestWithParam<RequestCase> {
 protected:
  static std::string hex(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
      char figures[3];
      std::snprintf(figures, sizeof figures, "%02X", static_cast<unsigned char>(c));
      text += figures;
    }
    return text;
  }

  std::string build(const std::string& line) {
    folder_.write("25.def", "1,\"PLU\",0,3,,,3,\r\n2,\"NAME\",4,3,,,4,\r\n");
    std::vector<std::string> fields;
    if (!splitFields(line, fields)) return "unsplittable";
    std::optional<int> file = definitionFileNumber(fields);
    if (!file) return "no file number";
    RecordContext context{7, line, folder_.file("25.def"), folder_.file("multiline.def")};
    RecordResult result = buildRequest(context, fields, *file);
    return result.ok ? hex(result.value) : result.error;
  }

  testing_support::TempFolder folder_;
};

TEST_P(RequestTest, BuildsTheRequestOrItsErrorLine) {
  EXPECT_EQ(build(GetParam().line), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RequestTest,
    ::testing::Values(
        // Reads and deletes: one record by its key, or the whole file by key 0.
        RequestCase{"7,\"R\",25,123", "F02500000123"}, RequestCase{"7,\"r\",25,0", "F72500000000"},
        RequestCase{"7,D,25,ABCDEF01", "F325ABCDEF01"}, RequestCase{"7,d,5,00", "F205"},
        RequestCase{"7,\"W\",25,123,\"AB\"", "F125000123414220"},
        // An odd count of figures puts the first alone in the first byte.
        RequestCase{"7,\"R\",A,1", "F00A00000001"},
        // Mode, file number and key that cannot make a request.
        RequestCase{"7,\"X\",25,1", "\"EP5\",7,7,\"X\",25,1"},
        RequestCase{"7,\"RR\",25,1", "\"EP5\",7,7,\"RR\",25,1"},
        RequestCase{"7,,25,1", "\"EP5\",7,7,,25,1"},
        RequestCase{"7,\"R\",25", "\"EP5\",7,7,\"R\",25"},
        RequestCase{"7,\"R\",25,", "\"EP5\",7,7,\"R\",25,"},
        RequestCase{"7,\"R\",25,\"1G\"", "\"EP5\",7,7,\"R\",25,\"1G\""},
        RequestCase{"7,\"R\",25,123456789", "\"EP5\",7,7,\"R\",25,123456789"},
        RequestCase{"7,\"R\",1A3,1", "\"EP5\",7,7,\"R\",1A3,1"},
        // A read or delete has no data fields; S is not carried out.
        RequestCase{"7,\"R\",25,1,5", "\"EP1\",7,7,\"R\",25,1,5"},
        RequestCase{"7,D,25,0,", "\"EP1\",7,7,D,25,0,"},
        RequestCase{"7,\"S\",25,1", "\"S mode not implemented.\",7,7,\"S\",25,1"},
        // The errors of the record build come through as they are.
        RequestCase{"7,\"W\",25,123", "\"EP1\",7,7,\"W\",25,123"},
        // Where the field splitter or the file number already fail.
        RequestCase{"7,R,25,1", "unsplittable"}, RequestCase{"7,\"R\",\"\",1", "no file number"}));

TEST(DefinitionFileNumberTest, TakesTheFirstTwoFigures) {
  EXPECT_EQ(definitionFileNumber({"1", "R", "1A3", "1"}), 0x1A);
  EXPECT_EQ(definitionFileNumber({"1", "R", "7", "1"}), 7);
  EXPECT_EQ(definitionFileNumber({"1", "R", "\"7\"", "1"}), std::nullopt);
  EXPECT_EQ(definitionFileNumber({"1", "R"}), std::nullopt);
}

}  // namespace
}  // namespace network
