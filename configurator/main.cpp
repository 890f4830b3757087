// VexoGui: the configuration program. The shop edits its store,
// departments, scales and their texts here and sends them to the scales
// through the engine.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "configurator/gui/vexo_application.h"

namespace {

constexpr const char* kUsage =
    "usage: VexoGui [-STANDARDUSER | -VEXOUSER]\n"
    "Opens the store in this program's folder (run kelvra-store to make one);\n"
    "see configurator.md.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  if (common::answerAboutRequest(arguments, "VexoGui", kUsage, std::cout)) return 0;
  QApplication application(argc, argv);
  configurator::VexoApplication vexo(arguments, {});
  return vexo.run();
}
