/*
 * Keeps records in one vector and takes batches from its front by advancing a head index instead
 * of erasing. Records before the head have been moved from and must not be looked at again, so
 * operations that rework the whole vector compact it first.
 */
#include "engine/run/record_set.h"

#include <algorithm>
#include <unordered_set>

#include "common/text_util.h"
#include "engine/run/run_log.h"
#include "engine/store/configuration_manager.h"

namespace engine {

void RecordSet::replace(std::vector<DataRecord>&& records) {
  records_ = std::move(records);
  head_ = 0;
  cursor_ = 0;
}

void RecordSet::clear() {
  records_.clear();
  head_ = 0;
  cursor_ = 0;
}

// Indexes seen by callers count from the head, so they name the same records before and after
// this.
void RecordSet::compact() {
  if (head_ == 0) return;
  records_.erase(records_.begin(), records_.begin() + static_cast<long>(head_));
  head_ = 0;
}

// The target must be another set, because appending to this one would invalidate the iterators of
// the loop.
std::size_t RecordSet::copyRecordsOf(const std::string& tag, RecordSet& target) const {
  std::size_t copied = 0;
  for (const DataRecord& record : *this) {
    if (record.subDriver() != tag) continue;
    target.addCopy(record);
    ++copied;
  }
  return copied;
}

std::size_t RecordSet::removeRecordsOf(const std::string& tag) {
  compact();
  auto kept = std::remove_if(records_.begin(), records_.end(),
                             [&](const DataRecord& record) { return record.subDriver() == tag; });
  std::size_t removed = static_cast<std::size_t>(records_.end() - kept);
  records_.erase(kept, records_.end());
  cursor_ = 0;
  return removed;
}

void RecordSet::dropRepeatedLines() {
  compact();
  // Only neighbours are compared: lines A, A, B, A become A, B, A.
  auto kept = std::unique(records_.begin(), records_.end(), [](const DataRecord& a, const DataRecord& b) {
    return a.targetLine().text == b.targetLine().text;
  });
  records_.erase(kept, records_.end());
  cursor_ = 0;
}

// With five records, a maximum of 2 and a nonzero second limit, successive calls move 2, 2 and 1.
// An empty set also gives 0.
std::size_t RecordSet::takeBatch(RecordSet& batch, std::int32_t maximumRecords,
                                 std::int32_t secondLimit, const ConfigurationManager& configuration) {
  std::size_t count = 0;
  while (head_ < records_.size()) {
    DataRecord& record = records_[head_];
    // The scale is checked before the move, so a record with an unknown scale stays at the front
    // of the set.
    if (configuration.scale(common::parseDecimalInt(record.scale())) == nullptr) {
      debugLine(Component::ConfigurationManager, "scale not found");
      return 0;
    }
    batch.add(std::move(record));
    ++head_;
    ++count;
    // Only a second limit of 0 has an effect: it was meant to count scales
    // whose master is already in the batch, a list that never grows.
    if (static_cast<std::int64_t>(count) == maximumRecords || secondLimit == 0) break;
  }
  // Once all are taken, the moved-from records are released and the head returns to zero.
  if (head_ == records_.size()) clear();
  return count;
}

bool RecordSet::writeConfiguration(const std::string& fileName,
                                   ConfigurationManager& configuration) const {
  std::vector<std::int32_t> scales;
  std::unordered_set<std::int32_t> seen;
  for (const DataRecord& record : *this) {
    std::int32_t scale = common::parseDecimalInt(record.scale());
    // The hash set only detects repeats, while the vector keeps the order: scales 3, 1, 3 give 3,
    // 1.
    if (seen.insert(scale).second) scales.push_back(scale);
  }
  return configuration.writeConfiguration(fileName, scales);
}

}  // namespace engine
