// KelvraInd: runs the engine with this program's own arguments and shows
// its progress in a small window with an abort button; ends with the
// engine's exit code (0 when the engine cannot be started).
#include <QApplication>
#include <string>
#include <vector>

#include "indicator/indicator_run.h"
#include "indicator/progress_dialog.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  // Taken before Qt reads the command line and removes its own options.
  std::vector<std::string> arguments(argv, argv + argc);
  indicator::IndicatorRun run = indicator::indicatorRunOf(arguments, platform::currentFolder(),
                                                          platform::runningProgramFile());
  // Dots of an earlier run must not count.
  platform::removeFile(run.progressPath());
  QApplication application(argc, argv);
  indicator::ProgressDialog dialog(run);
  if (!dialog.startEngine()) return 0;
  dialog.exec();
  return dialog.exitCode();
}
