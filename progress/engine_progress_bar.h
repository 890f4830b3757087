#pragma once

#include <QProgressBar>
#include <string>

#include "platform/os_file.h"

namespace progress {

/// A bar that follows the engine's progress file: one step for every "."
/// the engine writes, starting over after 20, so it fills once for every
/// 20 dots. The file may appear after the bar; it is looked for again at
/// every tick.
class EngineProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  static constexpr int kSteps = 20;

  EngineProgressBar(std::string progressPath, QWidget* parent);
  /// Reads at most one byte of what the engine has added since the last
  /// tick, so the bar moves one step a tick at the most.
  void tick();
  /// Lets go of the file.
  void stop();

 private:
  std::string path_;
  platform::OsFile file_;
};

}  // namespace progress
