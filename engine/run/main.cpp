#include <string>
#include <vector>

#include "engine/run/engine_app.h"
#include "engine/run/guarded_run.h"
#include "platform/break_signal.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  platform::useLargeHeapPages(argv);
  platform::installBreakHandler();
  std::vector<std::string> arguments(argv, argv + argc);
  return engine::guardedRun([&arguments] {
    engine::EngineApp app;
    return app.run(arguments);
  });
}
