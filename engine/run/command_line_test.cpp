/*
 * Feeds argument vectors, program path first, to parseCommandLine and checks the filled
 * EngineOptions or the false return, with a new options object for each call so that no value
 * carries over from another case.
 */
#include "engine/run/command_line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, DefaultsWithoutOptions) {
  EngineOptions options;
  ASSERT_TRUE(parseCommandLine({"kelvra"}, options));
  // The program path "kelvra" has no directory part, so the current folder is taken.
  EXPECT_EQ(options.programDirectory, ".");
  EXPECT_EQ(options.callerMode, "bo");
  EXPECT_FALSE(options.debug);
  EXPECT_EQ(options.inputFile, ".\\input.txt");
  EXPECT_EQ(options.outputFile, ".\\output.txt");
  EXPECT_EQ(options.logFile, ".\\log.txt");
  EXPECT_EQ(options.progressFile, ".\\progress.txt");
}

TEST(CommandLineTest, OptionsTakeEffect) {
  EngineOptions options;
  ASSERT_TRUE(parseCommandLine({"C:\\Vexo\\kelvra.exe", "-G", "-i", "in.txt", "-o", "out.txt", "-l",
                                "a.log", "-p", "p.txt", "-D", "-l", "b.log"},
                               options));
  // The directory is the program path up to its last backslash, which is dropped.
  EXPECT_EQ(options.programDirectory, "C:\\Vexo");
  EXPECT_EQ(options.callerMode, "gui");
  EXPECT_TRUE(options.debug);
  EXPECT_EQ(options.inputFile, "in.txt");
  EXPECT_EQ(options.outputFile, "out.txt");
  EXPECT_EQ(options.logFile, "b.log");  // the later option wins
  EXPECT_EQ(options.progressFile, "p.txt");
}

TEST(CommandLineTest, InvalidCommandLines) {
  const Args cases[] = {
      {"kelvra", "-i"},         // value missing
      {"kelvra", "-x"},         // unknown letter
      {"kelvra", "-g"},         // letters are case-sensitive
      {"kelvra", "-DG"},        // longer than two characters
      {"kelvra", "input.txt"},  // bare file name
      {"kelvra", "-D", "-"},   {"kelvra", "-o", "out.txt", "-p"},
  };
  for (const Args& args : cases) {
    EngineOptions options;
    // The last argument tells the cases apart in a failure message. The final case shows that a
    // complete -o pair does not make up for a -p without its value.
    EXPECT_FALSE(parseCommandLine(args, options)) << args.back();
  }
}

}  // namespace
}  // namespace engine
