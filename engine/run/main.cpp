/*
 * Answers a request about the program itself or, failing that, prepares the process and hands the
 * command line to the engine, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "engine/run/engine_app.h"
#include "engine/run/guarded_run.h"
#include "platform/break_signal.h"
#include "platform/process.h"

namespace {

constexpr const char* kUsage =
    "usage: kelvra [-i input] [-o output] [-l log] [-p progress] [-G] [-D]\n"
    "Run it in the store folder; see kelvra(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (common::answerAboutRequest({argv, argv + argc}, "kelvra", kUsage, std::cout)) return 0;
  platform::useLargeHeapPages(argv);
  platform::installBreakHandler();
  std::vector<std::string> arguments(argv, argv + argc);
  // The app is built inside the guarded call, so its construction and destruction run under the
  // same guard as its work.
  return engine::guardedRun([&arguments] {
    engine::EngineApp app;
    return app.run(arguments);
  });
}
