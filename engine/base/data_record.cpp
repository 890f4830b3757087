#include "engine/base/data_record.h"

#include "common/text_util.h"

namespace engine {

namespace {

// "AFD" followed by at least one figure and nothing else.
bool isNumberedDepartmentKey(std::string_view name) {
  if (name.size() < 4 || name.substr(0, 3) != "AFD") return false;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string DataRecord::department(std::size_t index) const {
  return index < departments_.size() ? departments_[index] : std::string();
}

void DataRecord::insertDepartment(std::size_t position, std::string_view text) {
  if (position > departments_.size()) position = departments_.size();
  departments_.insert(departments_.begin() + static_cast<std::ptrdiff_t>(position),
                      std::string(text));
}

bool DataRecord::isRecordKey(std::string_view name) {
  return name == "SCALE" || name == "SLAVESCALE" || name == "MASTERSCALE" || name == "SCALETYPE" ||
         name == "AFD" || isNumberedDepartmentKey(name) || name == "SUBDRIV" || name == "PLUNAME" ||
         name == "PLUNR" || name == "PRESETNAME" || name == "PRESETNR";
}

std::string DataRecord::valueOfRecordKey(std::string_view name) const {
  if (name == "SCALE") return scale_;
  if (name == "SLAVESCALE") return slaveScale_;
  if (name == "MASTERSCALE") {
    return common::parseDecimalInt(masterScale_) != 0 ? masterScale_ : scale_;
  }
  if (name == "SCALETYPE") return scaleType_;
  if (name == "AFD") return department(0);
  if (isNumberedDepartmentKey(name)) {
    std::int32_t n = common::parseDecimalInt(name.substr(3));
    return n >= 1 ? department(static_cast<std::size_t>(n) - 1) : std::string();
  }
  if (name == "SUBDRIV") return subDriver_;
  if (name == "PLUNAME") return pluName_;
  if (name == "PLUNR") return pluNumber_;
  if (name == "PRESETNAME") return presetName_;
  if (name == "PRESETNR") return presetNumber_;
  return std::string();
}

}  // namespace engine
