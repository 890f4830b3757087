// KelvraInd: runs the engine with this program's own arguments and shows
// its progress in a small window with an abort button; ends with the
// engine's exit code (0 when the engine cannot be started).
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "indicator/indicator_run.h"
#include "indicator/progress_dialog.h"
#include "platform/file_system.h"

namespace {

constexpr const char* kUsage =
    "usage: KelvraInd [-i input] [-o output] [-l log] [-p progress] [-G] [-D]\n"
    "Runs the engine (kelvra beside this program, in this program's folder)\n"
    "with these arguments and shows its progress; see indicator.md.\n";

}  // namespace

int main(int argc, char** argv) {
  // Taken before Qt reads the command line and removes its own options.
  std::vector<std::string> arguments(argv, argv + argc);
  if (common::answerAboutRequest(arguments, "KelvraInd", kUsage, std::cout)) return 0;
  indicator::IndicatorRun run = indicator::indicatorRunOf(arguments, platform::currentFolder(),
                                                          platform::runningProgramFile());
  // Dots of an earlier run must not count. Only a regular file is removed,
  // and only when it is not one of the engine's other files (the engine
  // then refuses its command line and says so with its exit code).
  if (!run.progressIsAnotherFile()) platform::removeRegularFile(run.progressPath());
  QApplication application(argc, argv);
  indicator::ProgressDialog dialog(run);
  if (!dialog.startEngine()) return 0;
  dialog.exec();
  return dialog.exitCode();
}
