/*
 * Checks loading and lookup against small configuration files written to a temporary folder; no
 * plug-in is run. The log capture is set up before the manager loads, so that the tests can
 * compare the debug lines as well as the results.
 */
#include "engine/run/plug_in_manager.h"

#include <gtest/gtest.h>

#include "tests/support/run_log_capture.h"

namespace engine {
namespace {

using testing_support::RunLogCapture;
using testing_support::TempFolder;

TEST(PlugInManagerTest, LoadsRecordsByTypeAndKey) {
  RunLogCapture capture;
  TempFolder folder;
  // The last record has a sixth field to show that extra fields do no harm. The doubled backslash
  // in the file is read back as a single one.
  folder.write("plugins.cfg",
               "# key, type, program, arguments, seconds\r\n"
               "\"BO\",\"pre\",\".\\\\conv\",\" -x\",30\r\n"
               "\"skap\",\"POST\",\"tagfill\",\"\",5,\"ignored\"\r\n");
  PlugInManager manager;
  ASSERT_TRUE(manager.load(folder.file("plugins.cfg")));
  const PlugIn* pre = manager.find(0, "bo");
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->key, "bo");
  EXPECT_EQ(pre->program, ".\\conv");
  EXPECT_EQ(pre->arguments, " -x");
  EXPECT_EQ(pre->maximumSeconds, 30);
  // The same key under the other type must stay unknown, since each type has its own map.
  EXPECT_EQ(manager.find(1, "bo"), nullptr);
  EXPECT_EQ(manager.find(0, "gui"), nullptr);
  ASSERT_NE(manager.find(1, "SKAP"), nullptr);
  EXPECT_TRUE(capture.lines().empty());
}

// Each case pairs file contents with the expected result and debug text. In the fifth, "BO" and
// "bo" are both lowered to "bo" under pre and collide; in the last, the same key is accepted once
// per type.
TEST(PlugInManagerTest, RejectsTheWholeConfigurationOnABadRecord) {
  struct Case {
    const char* contents;
    bool loads;
    const char* debugText;
  } cases[] = {
      {"", true, nullptr},
      {"# only a comment\r\n", true, nullptr},
      {"\"bo\",\"pre\",\"x\",\"\"\r\n", false, "incorrect number of fields"},
      {"\"bo\",\"Pre\",\"x\",\"\",1\r\n", false, "invalid plug-in type"},
      {"\"BO\",\"pre\",\"x\",\"\",1\r\n\"bo\",\"PRE\",\"y\",\"\",1\r\n", false,
       "cannot add plug-in"},
      {"\"bo\",\"pre\",\"x\",\"\",1\r\n\"bo\",\"post\",\"y\",\"\",1\r\n", true, nullptr},
  };
  for (const Case& c : cases) {
    RunLogCapture capture;
    TempFolder folder;
    folder.write("plugins.cfg", c.contents);
    // A new manager per case is needed because loading adds to the maps: a "bo" left from one case
    // would make the next one fail as a duplicate.
    PlugInManager manager;
    EXPECT_EQ(manager.load(folder.file("plugins.cfg")), c.loads) << c.contents;
    std::vector<std::string> expected;
    // Without a debug text the expected list stays empty, so a good load must also log nothing.
    if (c.debugText) expected.push_back(std::string("DBG: PLUG-IN MANAGER - ") + c.debugText);
    EXPECT_EQ(capture.untimedLines(), expected) << c.contents;
  }
}

TEST(PlugInManagerTest, MissingFile) {
  RunLogCapture capture;
  PlugInManager manager;
  EXPECT_FALSE(manager.load("/no/such/plugins.cfg"));
  EXPECT_EQ(
      capture.untimedLines(),
      std::vector<std::string>{"DBG: PLUG-IN MANAGER - error opening plug-in configuration file"});
}

}  // namespace
}  // namespace engine
