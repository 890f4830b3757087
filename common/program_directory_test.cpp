#include "common/program_directory.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ProgramDirectoryTest, FromThePathTheProgramWasStartedBy) {
  struct Case {
    const char* programPath;
    const char* directory;
  } cases[] = {
      {"/opt/store/VexoGui", "/opt/store/"},   // absolute
      {"store/VexoGui", "/home/shop/store/"},  // from the current folder
      {"VexoGui", "/usr/lib/kelvra/"},         // found through the search path
      {"", "/usr/lib/kelvra/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(programDirectoryOf(c.programPath, "/home/shop", "/usr/lib/kelvra/VexoGui"),
              c.directory)
        << c.programPath;
  }
}

}  // namespace
}  // namespace common
