/*
 * Writes queued lines and the progress percentage to files from background threads, so threads
 * that push lines or count progress hold a lock only briefly and do not wait for the disk. Both
 * writers open the file before starting their thread, which closes it at its end; stop signals
 * that thread and waits for it.
 */
#include "subdrivers/network/run_output.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace network {

namespace {

constexpr auto kPass = std::chrono::milliseconds(100);

}  // namespace

void LineQueue::push(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(std::move(line));
}

std::vector<std::string> LineQueue::takeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> taken;
  // The swap empties the queue without copying lines, which keeps the lock short.
  taken.swap(lines_);
  return taken;
}

bool QueueFileWriter::start(const std::string& path) {
  if (!file_.open(path, platform::OpenMode::WriteBinary)) return false;
  running_ = thread_.start([this] { drain(); }) == 0;
  // Without a thread, drain never runs to close the file.
  if (!running_) file_.close();
  return running_;
}

void QueueFileWriter::drain() {
  for (;;) {
    bool stopped = false;
    std::string text;
    for (std::string& line : queue_.takeAll()) {
      if (line == kStopLine) {
        stopped = true;
        // Goes on instead of leaving the loop, so lines queued behind the stop line in the same
        // batch are still written.
        continue;
      }
      text += line;
      text += "\r\n";
    }
    // Once a write failed, later lines are not written after a gap.
    if (!failed_ && !text.empty()) failed_ = !file_.write(text) || !file_.flush();
    if (stopped) break;
    std::this_thread::sleep_for(kPass);
  }
  file_.close();
}

void QueueFileWriter::stop() {
  if (!running_) return;
  queue_.push(kStopLine);
  thread_.wait();
  running_ = false;
}

void ProgressCounter::setTotal(std::size_t total) {
  std::lock_guard<std::mutex> lock(mutex_);
  total_ = total;
}

void ProgressCounter::countOne() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ < total_) ++count_;
}

int ProgressCounter::percent() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Rounds down: 1 of 3 gives 33, and 100 appears only once the count reaches the total.
  return total_ == 0 ? 0 : static_cast<int>(count_ * 100 / total_);
}

std::string progressLine(int percent) {
  char text[32];
  std::snprintf(text, sizeof text, "Progress : %3d %%", percent);
  return text;
}

bool ProgressWriter::start(const std::string& path, ProgressCounter& counter) {
  if (!file_.open(path, platform::OpenMode::WriteBinary)) return false;
  writeWhenChanged(counter);  // the first line, before any line is handled
  running_ = thread_.start([this, &counter] {
    for (;;) {
      writeWhenChanged(counter);
      {
        // The lock ends with this block, so stop can set the flag during the pause.
        std::lock_guard<std::mutex> lock(mutex_);
        if (end_) break;
      }
      std::this_thread::sleep_for(kPass);
    }
    // Catches counts made after the loop's last write.
    writeWhenChanged(counter);
    file_.close();
  }) == 0;
  if (!running_) file_.close();
  return running_;
}

void ProgressWriter::writeWhenChanged(ProgressCounter& counter) {
  int percent = counter.percent();
  // last_ starts at -1, so even 0 percent counts as a change and gives the first line.
  if (percent == last_) return;
  last_ = percent;
  file_.write(progressLine(percent) + "\r\n");
  file_.flush();
}

void ProgressWriter::stop() {
  if (!running_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = true;
  }
  thread_.wait();
  running_ = false;
}

}  // namespace network
