/*
 * Runs argument lists and program paths through the two functions and compares the result as well
 * as the text written, so a list that is not answered must also leave the stream empty.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <sstream>

namespace common {
namespace {

TEST(ProgramInfoTest, OnlyASoleVersionOrHelpArgumentIsAnswered) {
  struct Case {
    std::vector<std::string> arguments;
    bool answered;
    std::string said;
  };
  const std::string version(systemVersion());
  const Case cases[] = {
      {{"kelvra", "--version"}, true, "kelvra " + version + "\n"},
      {{"/usr/bin/kelvra", "--help"}, true, "usage: kelvra [-i input]\n"},
      {{"kelvra"}, false, ""},
      {{"kelvra", "-i", "--version"}, false, ""},
      {{"kelvra", "--version", "-D"}, false, ""},
      {{"kelvra", "-v"}, false, ""},
      {{"kelvra", "--VERSION"}, false, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(answerAboutRequest(c.arguments, "kelvra", "usage: kelvra [-i input]", out),
              c.answered)
        << c.arguments.back();
    EXPECT_EQ(out.str(), c.said) << c.arguments.back();
  }
  // With an empty version the table above would still pass, as both sides would read "kelvra " and
  // a newline; this rules that out.
  EXPECT_FALSE(version.empty());
}

TEST(ProgramInfoTest, TheProgramNameReadsTheSameOnEverySystem) {
  for (const char* path : {"/usr/bin/kelvra-sim-netscale", "kelvra-sim-netscale",
                           "C:\\Kelvra\\kelvra-sim-netscale.exe", "./kelvra-sim-netscale.exe"}) {
    EXPECT_EQ(programNameOf(path), "kelvra-sim-netscale") << path;
  }
  // The ending is the whole name here, and cutting it would leave nothing.
  EXPECT_EQ(programNameOf(".exe"), ".exe");
}

}  // namespace
}  // namespace common
