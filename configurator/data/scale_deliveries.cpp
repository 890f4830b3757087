/*
 * Answers what became of each scale's sends from a journal held in memory. read() has to come
 * first: it fills journal_ and derives last_ from it, one finished record per scale, and the
 * queries then use these two without going back to the file. last() looks up a ready record, while
 * notDelivered() builds its records on request, through the same deliveryOf().
 */
#include "configurator/data/scale_deliveries.h"

#include <algorithm>

namespace configurator {

using common::DeliveryResult;
using common::JournalLine;
using common::JournalRun;
using common::JournalScale;

std::string ScaleDeliveries::fileIn(const std::string& programDirectory) {
  return programDirectory + common::DeliveryJournal::kFileName;
}

bool ScaleDeliveries::read(const std::string& fileName, std::string& error) {
  // Emptied before the read, and journal_ is reset on failure, so no answer from an earlier
  // journal outlives a failed read.
  last_.clear();
  if (!journal_.read(fileName, error)) {
    journal_ = {};
    return false;
  }
  // Oldest first: each run's entry replaces what the runs before said.
  std::unordered_map<std::int32_t, const JournalScale*> newest;
  // The pointers lead into journal_.scales, which stays unchanged until the next loop has made its
  // records from them.
  for (const JournalScale& entry : journal_.scales) newest[entry.scale] = &entry;
  for (const auto& [scale, entry] : newest) last_.emplace(scale, deliveryOf(*entry));
  return true;
}

ScaleDelivery ScaleDeliveries::deliveryOf(const JournalScale& entry) const {
  ScaleDelivery delivery{entry.scale, entry.run, "", entry.result, 0};
  auto run = std::find_if(journal_.runs.begin(), journal_.runs.end(),
                          [&entry](const JournalRun& r) { return r.number == entry.run; });
  if (run != journal_.runs.end()) delivery.time = run->time;
  // Each line a scale did not take has a line record of its own.
  delivery.notTaken = std::count_if(journal_.lines.begin(), journal_.lines.end(),
                                    [&entry](const JournalLine& line) {
                                      // Run and scale must both match, or a line refused to a
                                      // scale in run 5 would count against its part in run 6.
                                      return line.run == entry.run && line.scale == entry.scale;
                                    });
  return delivery;
}

std::optional<ScaleDelivery> ScaleDeliveries::last(std::int32_t scale) const {
  auto found = last_.find(scale);
  if (found == last_.end()) return std::nullopt;
  return found->second;
}

std::int64_t ScaleDeliveries::newestRun() const {
  return journal_.runs.empty() ? 0 : journal_.runs.back().number;
}

std::vector<ScaleDelivery> ScaleDeliveries::notDelivered(std::int64_t after,
                                                         std::string_view input) const {
  // Searched from the end to meet the newest run of this input first. If run 6 had "in.txt" and
  // run 7 another file, `after` 5 gives run 6 and `after` 6 gives nothing.
  auto run = std::find_if(journal_.runs.rbegin(), journal_.runs.rend(),
                          [input](const JournalRun& r) { return r.input == input; });
  std::vector<ScaleDelivery> failed;
  if (run == journal_.runs.rend() || run->number <= after) return failed;
  for (const JournalScale& entry : journal_.scales) {
    if (entry.run == run->number && entry.result != DeliveryResult::Delivered) {
      failed.push_back(deliveryOf(entry));
    }
  }
  return failed;
}

}  // namespace configurator
