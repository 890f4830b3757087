#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_line.h"

namespace engine {

/// One command of a translation: its lines, data type and command name, the
/// translated target line, and the values that route it (scale, departments,
/// sub-driver, PLU and preset). A plain value type; a new record is empty.
class DataRecord {
 public:
  const common::TextLine& headerLine() const { return headerLine_; }
  const common::TextLine& dataLine() const { return dataLine_; }
  const common::TextLine& targetLine() const { return targetLine_; }
  const std::string& dataType() const { return dataType_; }
  const std::string& command() const { return command_; }
  const std::string& scale() const { return scale_; }
  const std::string& slaveScale() const { return slaveScale_; }
  const std::string& masterScale() const { return masterScale_; }
  const std::string& scaleType() const { return scaleType_; }
  const std::vector<std::string>& departments() const { return departments_; }
  const std::string& subDriver() const { return subDriver_; }
  const std::string& pluNumber() const { return pluNumber_; }
  const std::string& pluName() const { return pluName_; }
  const std::string& presetNumber() const { return presetNumber_; }
  const std::string& presetName() const { return presetName_; }

  void setHeaderLine(common::TextLine line) { headerLine_ = std::move(line); }
  void setDataLine(common::TextLine line) { dataLine_ = std::move(line); }
  void setTargetLine(common::TextLine line) { targetLine_ = std::move(line); }
  void setDataType(std::string_view text) { dataType_ = text; }
  void setCommand(std::string_view text) { command_ = text; }
  void setScale(std::string_view text) { scale_ = text; }
  void setSlaveScale(std::string_view text) { slaveScale_ = text; }
  void setMasterScale(std::string_view text) { masterScale_ = text; }
  void setScaleType(std::string_view text) { scaleType_ = text; }
  void setSubDriver(std::string_view text) { subDriver_ = text; }
  void setPluNumber(std::string_view text) { pluNumber_ = text; }
  void setPluName(std::string_view text) { pluName_ = text; }
  void setPresetNumber(std::string_view text) { presetNumber_ = text; }
  void setPresetName(std::string_view text) { presetName_ = text; }

  /// The department at `index` (from 0); empty when out of range.
  std::string department(std::size_t index) const;
  /// Inserts before `position` (0 puts it first; past the end appends).
  void insertDepartment(std::size_t position, std::string_view text);
  /// Replaces the department at `index`; past the end it is appended.
  void setDepartment(std::size_t index, std::string_view text) {
    if (index < departments_.size()) {
      departments_[index] = text;
    } else {
      departments_.emplace_back(text);
    }
  }
  void clearDepartments() { departments_.clear(); }

  /// True for SCALE, SLAVESCALE, MASTERSCALE, SCALETYPE, AFD, AFD followed
  /// by figures only, SUBDRIV, PLUNR, PLUNAME, PRESETNR and PRESETNAME
  /// (exact, case-sensitive).
  static bool isRecordKey(std::string_view name);
  /// The member a record key names; empty for any other name. MASTERSCALE
  /// gives the scale when the master scale is not a non-zero number; AFDn
  /// the n-th department (AFD1 the first, AFD0 empty).
  std::string valueOfRecordKey(std::string_view name) const;

 private:
  common::TextLine headerLine_;
  common::TextLine dataLine_;
  common::TextLine targetLine_;
  std::string dataType_;
  std::string command_;
  std::string scale_;
  std::string slaveScale_;
  std::string masterScale_;
  std::string scaleType_;
  std::vector<std::string> departments_;
  std::string subDriver_;
  std::string pluNumber_;
  std::string pluName_;
  std::string presetNumber_;
  std::string presetName_;
};

}  // namespace engine
