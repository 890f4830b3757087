/*
 * Polls a growing text file from tick(), opening it on demand, and turns each dot read into one
 * step of the bar.
 */
#include "progress/engine_progress_bar.h"

namespace progress {

EngineProgressBar::EngineProgressBar(std::string progressPath, QWidget* parent)
    : QProgressBar(parent), path_(std::move(progressPath)) {
  setRange(0, kSteps);
  setValue(0);
  setTextVisible(false);
  setAccessibleName(tr("Progress"));
}

void EngineProgressBar::tick() {
  if (!file_.isOpen()) file_.open(path_, platform::OpenMode::ReadText);
  if (file_.isOpen() && file_.readAppendedByte() == '.') {
    // The dot after a full bar counts too: 19, 20, 1, 2.
    setValue(value() >= kSteps ? 1 : value() + 1);
  }
}

void EngineProgressBar::stop() { file_.close(); }

}  // namespace progress
