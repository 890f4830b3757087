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
  auto kept =
      std::unique(records_.begin(), records_.end(), [](const DataRecord& a, const DataRecord& b) {
        return a.targetLine().text == b.targetLine().text;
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
