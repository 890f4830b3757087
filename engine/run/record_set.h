#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/protocol/data_record.h"

namespace engine {

class ConfigurationManager;

/// The ordered records of a translation, and the records of one sub-driver
/// cut into batches. The set owns its records; a cursor marks the record
/// being worked on. Every operation is linear in the number of records:
/// batches are taken from the front without moving the rest.
class RecordSet {
 public:
  /// Appends a copy of `record`.
  void addCopy(const DataRecord& record) { records_.push_back(record); }
  void add(DataRecord&& record) { records_.push_back(std::move(record)); }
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

  /// Appends to `target` a copy of every record whose SUBDRIV is exactly
  /// `tag`, in order; the number copied.
  std::size_t copyRecordsOf(const std::string& tag, RecordSet& target) const;
  /// Removes every record whose SUBDRIV is exactly `tag`; the number removed.
  std::size_t removeRecordsOf(const std::string& tag);
  /// Removes every record whose target line text equals that of the record
  /// kept before it, so runs of identical lines shrink to their first record.
  void dropRepeatedLines();
  /// Moves records from the front into `batch` until it holds
  /// `maximumRecords` (one record when `secondLimit` is 0) or none is left;
  /// the number moved. 0, after the debug line "scale not found", when a
  /// record's scale is not configured: the run of this set then ends, and
  /// records already moved into the batch are not sent.
  std::size_t takeBatch(RecordSet& batch, std::int32_t maximumRecords, std::int32_t secondLimit,
                        const ConfigurationManager& configuration);
  /// Writes the configuration file for the distinct scales of the set, in
  /// order of first appearance.
  bool writeConfiguration(const std::string& fileName, ConfigurationManager& configuration) const;

 private:
  void compact();

  std::vector<DataRecord> records_;
  std::size_t head_ = 0;  // records before it were taken into batches
  std::size_t cursor_ = 0;
};

}  // namespace engine
