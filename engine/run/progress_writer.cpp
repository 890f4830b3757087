#include "engine/run/progress_writer.h"

#include <chrono>

namespace engine {

bool ProgressWriter::start(const std::string& fileName) {
  if (started_) return false;
  fileName_ = fileName;
  if (file_.open(fileName, platform::OpenMode::WriteText) != common::TextFile::kOk) return false;
  stop_ = false;
  if (thread_.start([this] { writeDots(); }) != 0) {
    file_.close();
    return false;
  }
  started_ = true;
  return true;
}

void ProgressWriter::stop() {
  if (!started_) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  stopRequested_.notify_all();
  thread_.wait();
  file_.close();
  started_ = false;
}

void ProgressWriter::writeDots() {
  // Dots follow whole seconds from the start, so a long run does not drift.
  auto next = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stop_) {
    next += std::chrono::seconds(1);
    if (stopRequested_.wait_until(hold, next, [this] { return stop_; })) break;
    hold.unlock();
    file_.write(".");  // a failed write is ignored; the next second tries again
    file_.flush();
    hold.lock();
  }
}

}  // namespace engine
