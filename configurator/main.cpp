// VexoGui: the configuration program. The shop edits its store,
// departments, scales and their texts here and sends them to the scales
// through the engine.
#include <QApplication>
#include <string>
#include <vector>

#include "configurator/vexo_application.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  QApplication application(argc, argv);
  configurator::VexoApplication vexo(arguments, {});
  return vexo.run();
}
