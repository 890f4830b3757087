#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_line.h"

namespace engine {

/// One command of a translation: its lines, data type and command name, the
/// translated target line, and the values that route it (scale, departments,
/// sub-driver, PLU and preset). A plain value type; a new record is empty.
///
/// A run holds a record for every command (and for every scale a department
/// command reaches), so all texts of a record share one buffer: a record is
/// about a hundred bytes plus its texts, and moving it copies no text. The
/// views and lines handed out stay valid until the record is next changed.
class DataRecord {
 public:
  /// Where a field lies in the data line: bytes [begin, end); begin -1 when
  /// the field was not cut from it.
  struct FieldSpan {
    std::int32_t begin = -1;
    std::int32_t end = -1;
  };
  /// Where the back office's line said which scales a command is for: its
  /// department (AFD) and scale (SCALE) fields, counted from the start of
  /// its header line, and the size of header and data line together (-1
  /// when nothing was cut).
  struct AddressFields {
    FieldSpan department;
    FieldSpan scale;
    std::int32_t lineSize = -1;
  };

  DataRecord() = default;
  /// A copy has the room of the original, so it grows as cheaply.
  DataRecord(const DataRecord& other);
  DataRecord& operator=(const DataRecord& other);
  DataRecord(DataRecord&&) noexcept = default;
  DataRecord& operator=(DataRecord&&) noexcept = default;
  ~DataRecord() = default;

  common::TextLineRef headerLine() const { return {lineNumbers_[0], text(Slot::HeaderLine)}; }
  common::TextLineRef dataLine() const { return {lineNumbers_[1], text(Slot::DataLine)}; }
  common::TextLineRef targetLine() const { return {lineNumbers_[2], text(Slot::TargetLine)}; }
  std::string_view dataType() const { return text(Slot::DataType); }
  std::string_view command() const { return text(Slot::Command); }
  std::string_view scale() const { return text(Slot::Scale); }
  std::string_view slaveScale() const { return text(Slot::SlaveScale); }
  std::string_view masterScale() const { return text(Slot::MasterScale); }
  std::string_view scaleType() const { return text(Slot::ScaleType); }
  std::string_view subDriver() const { return text(Slot::SubDriver); }
  std::string_view pluNumber() const { return text(Slot::PluNumber); }
  std::string_view pluName() const { return text(Slot::PluName); }
  std::string_view presetNumber() const { return text(Slot::PresetNumber); }
  std::string_view presetName() const { return text(Slot::PresetName); }

  void setHeaderLine(common::TextLineRef line) { setLine(0, Slot::HeaderLine, line); }
  void setDataLine(common::TextLineRef line) { setLine(1, Slot::DataLine, line); }
  void setTargetLine(common::TextLineRef line) { setLine(2, Slot::TargetLine, line); }
  void setDataType(std::string_view value) { setText(Slot::DataType, value); }
  void setCommand(std::string_view value) { setText(Slot::Command, value); }
  void setScale(std::string_view value) { setText(Slot::Scale, value); }
  void setSlaveScale(std::string_view value) { setText(Slot::SlaveScale, value); }
  void setMasterScale(std::string_view value) { setText(Slot::MasterScale, value); }
  void setScaleType(std::string_view value) { setText(Slot::ScaleType, value); }
  void setSubDriver(std::string_view value) { setText(Slot::SubDriver, value); }
  void setPluNumber(std::string_view value) { setText(Slot::PluNumber, value); }
  void setPluName(std::string_view value) { setText(Slot::PluName, value); }
  void setPresetNumber(std::string_view value) { setText(Slot::PresetNumber, value); }
  void setPresetName(std::string_view value) { setText(Slot::PresetName, value); }

  /// Makes room for `bytes` of texts in all, so that a record filled in step
  /// by step is not reallocated at each step.
  void reserveTexts(std::size_t bytes) { texts_.reserve(bytes); }

  std::size_t departmentCount() const { return departmentCount_; }
  /// The department at `index` (from 0); empty when out of range.
  std::string_view department(std::size_t index) const;
  /// Inserts before `position` (0 puts it first; past the end appends).
  void insertDepartment(std::size_t position, std::string_view value);
  /// Replaces the department at `index`; past the end it is appended.
  void setDepartment(std::size_t index, std::string_view value);
  void clearDepartments();

  /// Kept so that a line a scale did not take can be addressed to that
  /// scale alone.
  const AddressFields& addressFields() const { return address_; }
  void setAddressFields(const AddressFields& fields) { address_ = fields; }

  /// True for SCALE, SLAVESCALE, MASTERSCALE, SCALETYPE, AFD, AFD followed
  /// by figures only, SUBDRIV, PLUNR, PLUNAME, PRESETNR and PRESETNAME
  /// (exact, case-sensitive).
  static bool isRecordKey(std::string_view name);
  /// The member a record key names; empty for any other name. MASTERSCALE
  /// gives the scale when the master scale is not a non-zero number; AFDn
  /// the n-th department (AFD1 the first, AFD0 empty).
  std::string_view valueOfRecordKey(std::string_view name) const;

 private:
  // The texts in the order they lie in the buffer, which is the order the
  // stages of a run fill them in (pre-translation, inspection, department
  // to scale, translation), so that a text set moves no text after it; the
  // departments come last, each as a four-byte length followed by its text.
  enum class Slot : std::uint8_t {
    HeaderLine,
    DataLine,
    DataType,
    Command,
    Scale,
    PluName,
    PluNumber,
    PresetName,
    PresetNumber,
    SubDriver,
    SlaveScale,
    MasterScale,
    ScaleType,
    TargetLine,
    Departments,
    Count
  };
  static constexpr std::size_t kSlots = static_cast<std::size_t>(Slot::Count);

  std::size_t begin(Slot slot) const {
    auto i = static_cast<std::size_t>(slot);
    return i == 0 ? 0 : ends_[i - 1];
  }
  std::string_view text(Slot slot) const {
    std::size_t from = begin(slot);
    return std::string_view(texts_).substr(from, ends_[static_cast<std::size_t>(slot)] - from);
  }
  void setLine(std::size_t numberIndex, Slot slot, common::TextLineRef line) {
    lineNumbers_[numberIndex] = line.number;
    setText(slot, line.text);
  }
  void setText(Slot slot, std::string_view value);
  // Replaces `length` bytes at `offset` of the texts, which lie in `slot`.
  void splice(Slot slot, std::size_t offset, std::size_t length, std::string_view value);
  // The offset of the department at `index` (the end of the departments
  // when there is none).
  std::size_t departmentOffset(std::size_t index) const;

  std::string texts_;
  std::array<std::uint32_t, kSlots> ends_{};
  std::array<std::int32_t, 3> lineNumbers_{};
  std::uint32_t departmentCount_ = 0;
  AddressFields address_;
};

}  // namespace engine
