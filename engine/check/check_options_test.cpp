/*
 * Runs parseCheckOptions() over a table of valid and invalid command lines, comparing the stored
 * options with the expected ones.
 */
#include "engine/check/check_options.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CheckOptionsTest, ParsesWhatTheUsageNames) {
  struct Case {
    std::vector<std::string> arguments;
    bool valid;
    bool quiet, werror;
    const char* preview;
    const char* mode;
  } cases[] = {
      {{}, true, false, false, "", "bo"},
      {{"--quiet", "--werror"}, true, true, true, "", "bo"},
      {{"--preview", "in.txt"}, true, false, false, "in.txt", "bo"},
      {{"-G", "--preview", "in.txt"}, true, false, false, "in.txt", "gui"},
      {{"--preview"}, false, false, false, "", "bo"},  // its file is missing
      {{"-G"}, false, false, false, "", "bo"},         // -G only with a preview
      {{"--verbose"}, false, false, false, "", "bo"},
      {{"in.txt"}, false, false, false, "", "bo"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an option not given must show its default.
    CheckOptions options;
    // An empty argument list has no first element to name the case by.
    std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
    ASSERT_EQ(parseCheckOptions(c.arguments, options), c.valid) << name;
    // For a refused line only the result is checked, as the options may be partly filled.
    if (!c.valid) continue;
    EXPECT_EQ(options.quiet, c.quiet) << name;
    EXPECT_EQ(options.werror, c.werror) << name;
    EXPECT_EQ(options.preview, c.preview) << name;
    EXPECT_EQ(options.callerMode, c.mode) << name;
  }
}

}  // namespace
}  // namespace engine
