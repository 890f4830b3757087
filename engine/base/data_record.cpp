/*
 * Stores all texts of a record back to back in texts_, with ends_ holding the end offset of each
 * slot; a slot begins where the one before it ends. Text changes go through splice, which replaces
 * bytes and shifts the later ends, so nothing else may alter the length of texts_. Departments
 * share the last slot as length-prefixed entries, and departmentCount_ must match the entries
 * there.
 */
#include "engine/base/data_record.h"

#include <cstring>

#include "common/text_util.h"

namespace engine {

namespace {

// "AFD" followed by at least one figure and nothing else.
bool isNumberedDepartmentKey(std::string_view name) {
  // The size check rejects plain "AFD", which the callers handle as a key of its own. "AFD12"
  // passes, "AFD1x" does not.
  if (name.size() < 4 || name.substr(0, 3) != "AFD") return false;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

std::string lengthPrefixed(std::string_view value) {
  auto length = static_cast<std::uint32_t>(value.size());
  std::string prefixed(kLengthBytes, '\0');
  std::memcpy(prefixed.data(), &length, kLengthBytes);
  prefixed += value;
  return prefixed;
}

}  // namespace

DataRecord::DataRecord(const DataRecord& other)
    : ends_(other.ends_),
      lineNumbers_(other.lineNumbers_),
      departmentCount_(other.departmentCount_),
      address_(other.address_) {
  // Copying a string need not copy its capacity, so the room is reserved before the assignment.
  texts_.reserve(other.texts_.capacity());
  texts_ = other.texts_;
}

DataRecord& DataRecord::operator=(const DataRecord& other) {
  // The temporary gets the other record's room from the copy constructor and is then moved in;
  // being an rvalue, it selects the move assignment, so this does not recurse.
  if (this != &other) *this = DataRecord(other);
  return *this;
}

void DataRecord::setText(Slot slot, std::string_view value) {
  std::size_t from = begin(slot);
  splice(slot, from, ends_[static_cast<std::size_t>(slot)] - from, value);
}

void DataRecord::splice(Slot slot, std::size_t offset, std::size_t length, std::string_view value) {
  std::size_t grown = texts_.size() - length + value.size();
  if (grown > texts_.capacity()) {
    // A value taken from this record itself must outlive the reallocation.
    if (value.data() >= texts_.data() && value.data() < texts_.data() + texts_.size()) {
      // The copy lies outside the buffer, so the second call passes this test and goes on to
      // reserve. Nothing has been changed up to here.
      std::string copy(value);
      splice(slot, offset, length, copy);
      return;
    }
    // Records grow a few times each (routing values, then the target line):
    // a little room spares most reallocations without doubling the buffer.
    texts_.reserve(grown + 16);
  }
  texts_.replace(offset, length, value);
  auto delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(length);
  // Replacing "7" with "12" gives a delta of 1, added to the end of this slot and of those after
  // it; earlier slots do not move. The delta is signed because a text may also shrink.
  for (auto i = static_cast<std::size_t>(slot); i < kSlots; ++i) {
    ends_[i] = static_cast<std::uint32_t>(ends_[i] + delta);
  }
}

std::size_t DataRecord::departmentOffset(std::size_t index) const {
  std::size_t offset = begin(Slot::Departments);
  // Entries have no index, so the walk goes from length to length: with "1" and "12" stored, the
  // second starts 4 + 1 = 5 bytes in. Stopping at departmentCount_ makes a larger index give the
  // end of the list.
  for (std::size_t i = 0; i < index && i < departmentCount_; ++i) {
    std::uint32_t length = 0;
    // Entries start at arbitrary byte offsets, so the length is copied out rather than read
    // through a possibly misaligned pointer.
    std::memcpy(&length, texts_.data() + offset, kLengthBytes);
    offset += kLengthBytes + length;
  }
  return offset;
}

std::string_view DataRecord::department(std::size_t index) const {
  if (index >= departmentCount_) return {};
  std::size_t offset = departmentOffset(index);
  std::uint32_t length = 0;
  std::memcpy(&length, texts_.data() + offset, kLengthBytes);
  return std::string_view(texts_).substr(offset + kLengthBytes, length);
}

void DataRecord::insertDepartment(std::size_t position, std::string_view value) {
  std::string prefixed = lengthPrefixed(value);
  splice(Slot::Departments, departmentOffset(position), 0, prefixed);
  ++departmentCount_;
}

void DataRecord::setDepartment(std::size_t index, std::string_view value) {
  if (index >= departmentCount_) {
    insertDepartment(departmentCount_, value);
    return;
  }
  std::size_t offset = departmentOffset(index);
  std::string prefixed = lengthPrefixed(value);
  // The old length prefix is replaced along with the text, and the count stays as it is.
  splice(Slot::Departments, offset, kLengthBytes + department(index).size(), prefixed);
}

void DataRecord::clearDepartments() {
  setText(Slot::Departments, {});
  departmentCount_ = 0;
}

bool DataRecord::isRecordKey(std::string_view name) {
  // Must name the same keys as valueOfRecordKey, which answers an unlisted name with an empty
  // text.
  return name == "SCALE" || name == "SLAVESCALE" || name == "MASTERSCALE" || name == "SCALETYPE" ||
         name == "AFD" || isNumberedDepartmentKey(name) || name == "SUBDRIV" || name == "PLUNAME" ||
         name == "PLUNR" || name == "PRESETNAME" || name == "PRESETNR";
}

std::string_view DataRecord::valueOfRecordKey(std::string_view name) const {
  if (name == "SCALE") return scale();
  if (name == "SLAVESCALE") return slaveScale();
  if (name == "MASTERSCALE") {
    // A master scale of "0" or an empty one falls back to the record's own scale.
    return common::parseDecimalInt(masterScale()) != 0 ? masterScale() : scale();
  }
  if (name == "SCALETYPE") return scaleType();
  if (name == "AFD") return department(0);
  if (isNumberedDepartmentKey(name)) {
    std::int32_t n = common::parseDecimalInt(name.substr(3));
    // Keys count from 1 and the list from 0, so AFD2 reads index 1. The test keeps AFD0 from
    // wrapping round to a huge unsigned index.
    return n >= 1 ? department(static_cast<std::size_t>(n) - 1) : std::string_view();
  }
  if (name == "SUBDRIV") return subDriver();
  if (name == "PLUNAME") return pluName();
  if (name == "PLUNR") return pluNumber();
  if (name == "PRESETNAME") return presetName();
  if (name == "PRESETNR") return presetNumber();
  return {};
}

}  // namespace engine
