#include <string>
#include <vector>

#include "engine/run/engine_app.h"
#include "platform/break_signal.h"

int main(int argc, char** argv) {
  platform::installBreakHandler();
  std::vector<std::string> arguments(argv, argv + argc);
  int exitCode;
  {
    engine::EngineApp app;
    exitCode = app.run(arguments);
  }
  return exitCode;
}
