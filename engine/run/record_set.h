#pragma once

#include <cstddef>
#include <vector>

#include "engine/protocol/data_record.h"

namespace engine {

/// The ordered records of a translation, with a cursor that marks the
/// record being worked on. The set owns its records.
class RecordSet {
 public:
  /// Appends a copy of `record`.
  void addCopy(const DataRecord& record) { records_.push_back(record); }
  void add(DataRecord&& record) { records_.push_back(std::move(record)); }
  /// Replaces all records by `records`, in their order.
  void replace(std::vector<DataRecord>&& records) {
    records_ = std::move(records);
    cursor_ = 0;
  }
  void clear() {
    records_.clear();
    cursor_ = 0;
  }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  DataRecord& operator[](std::size_t index) { return records_[index]; }
  const DataRecord& operator[](std::size_t index) const { return records_[index]; }
  std::vector<DataRecord>::iterator begin() { return records_.begin(); }
  std::vector<DataRecord>::iterator end() { return records_.end(); }
  std::vector<DataRecord>::const_iterator begin() const { return records_.begin(); }
  std::vector<DataRecord>::const_iterator end() const { return records_.end(); }

  /// Puts the cursor on the record at `index` (size() means past the end).
  void setCursor(std::size_t index) { cursor_ = index; }
  /// The record under the cursor, or nullptr past the end.
  DataRecord* current() { return cursor_ < records_.size() ? &records_[cursor_] : nullptr; }
  const DataRecord* current() const {
    return cursor_ < records_.size() ? &records_[cursor_] : nullptr;
  }

 private:
  std::vector<DataRecord> records_;
  std::size_t cursor_ = 0;
};

}  // namespace engine
