/*
 * Takes records from the front by advancing an index instead of erasing, and removes the emptied
 * places later, before repeats are dropped or when the last record goes.
 */
#include "engine/base/record_set.h"

#include <algorithm>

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

void RecordSet::compact() {
  if (head_ == 0) return;
  records_.erase(records_.begin(), records_.begin() + static_cast<long>(head_));
  head_ = 0;
}

void RecordSet::dropRepeatedLines(
    const std::function<bool(const DataRecord&, const DataRecord&)>& sameDestination) {
  // Places before the head hold moved-from records, which must not take part in the comparison.
  compact();
  auto kept = std::unique(
      records_.begin(), records_.end(), [&](const DataRecord& before, const DataRecord& next) {
        // The texts are compared first, so the callback is asked only about equal lines.
        return before.targetLine().text == next.targetLine().text && sameDestination(before, next);
      });
  records_.erase(kept, records_.end());
  cursor_ = 0;
}

DataRecord RecordSet::takeFront() {
  DataRecord record = std::move(records_[head_]);
  ++head_;
  if (head_ == records_.size()) clear();
  return record;
}

}  // namespace engine
