#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/data_record.h"

namespace engine {

/// The ordered records of a translation, and the records of one sub-driver
/// cut into batches. The set owns its records; a cursor marks the record
/// being worked on. Every operation is linear in the number of records:
/// batches are taken from the front without moving the rest.
class RecordSet {
 public:
  /// Appends a copy of `record`.
  void addCopy(const DataRecord& record) { records_.push_back(record); }
  void add(DataRecord&& record) { records_.push_back(std::move(record)); }
  /// Makes room for `count` more records without moving them again.
  void reserve(std::size_t count) { records_.reserve(records_.size() + count); }
  /// Replaces all records by `records`, in their order.
  void replace(std::vector<DataRecord>&& records);
  void clear();

  std::size_t size() const { return records_.size() - head_; }
  bool empty() const { return size() == 0; }
  DataRecord& operator[](std::size_t index) { return records_[head_ + index]; }
  const DataRecord& operator[](std::size_t index) const { return records_[head_ + index]; }
  std::vector<DataRecord>::iterator begin() { return records_.begin() + static_cast<long>(head_); }
  std::vector<DataRecord>::iterator end() { return records_.end(); }
  std::vector<DataRecord>::const_iterator begin() const {
    return records_.begin() + static_cast<long>(head_);
  }
  std::vector<DataRecord>::const_iterator end() const { return records_.end(); }

  /// Puts the cursor on the record at `index` (size() means past the end).
  void setCursor(std::size_t index) { cursor_ = index; }
  /// The record under the cursor, or nullptr past the end.
  DataRecord* current() { return cursor_ < size() ? &(*this)[cursor_] : nullptr; }
  const DataRecord* current() const { return cursor_ < size() ? &(*this)[cursor_] : nullptr; }

  /// Removes every record whose target line text equals that of the record
  /// kept before it and that `sameDestination` says goes where that one
  /// goes, so runs of identical lines to one destination shrink to their
  /// first record. A line meant for another scale is never dropped for a
  /// repeat: the other scale would not get it.
  void dropRepeatedLines(
      const std::function<bool(const DataRecord&, const DataRecord&)>& sameDestination);
  /// Moves the first record out of the set, which must not be empty. The
  /// records after it stay where they are; the set empties itself once the
  /// last record is taken.
  DataRecord takeFront();

 private:
  void compact();

  std::vector<DataRecord> records_;
  std::size_t head_ = 0;  // records before it were taken into batches
  std::size_t cursor_ = 0;
};

}  // namespace engine
