#include "engine/store/department_to_scale.h"

#include "common/text_util.h"
#include "engine/run/run_log.h"

namespace engine {

namespace {

void debug(const char* text) { debugLine(Component::DepartmentToScale, text); }

// Appends a copy of `record` carrying the settings of `scale`.
DataRecord& appendForScale(const DataRecord& record, const Scale& scale,
                           std::vector<DataRecord>& result) {
  DataRecord& copy = result.emplace_back(record);
  copy.setSubDriver(scale.subDriverTag);
  copy.setSlaveScale(std::to_string(scale.slave));
  copy.setMasterScale(std::to_string(scale.master));
  copy.setScaleType(scale.type);
  return copy;
}

void setDepartments(DataRecord& record, const Scale& scale) {
  record.clearDepartments();
  for (std::int32_t department : scale.departments) {
    record.insertDepartment(record.departments().size(), std::to_string(department));
  }
}

bool invalidScale(const DataRecord& record) {
  runStatus().scale = record.scale();
  runStatus().section = record.command();
  reportStatus(StatusCode::UC2);
  debug("invalid scale specified");
  return false;
}

}  // namespace

bool DepartmentToScale::convertOne(const DataRecord& record, std::vector<DataRecord>& result) const {
  bool departmentGiven = !record.department(0).empty();
  bool scaleGiven = !record.scale().empty();
  std::int32_t d = common::parseDecimalInt(record.department(0));
  std::int32_t s = common::parseDecimalInt(record.scale());

  if (!departmentGiven && scaleGiven && s == 0) {
    for (const Scale& scale : configuration_.scales()) {
      DataRecord& copy = appendForScale(record, scale, result);
      setDepartments(copy, scale);
      copy.setScale(std::to_string(scale.number));
    }
    return true;
  }
  if (!departmentGiven && !scaleGiven) {
    runStatus().section = record.command();
    reportStatus(StatusCode::UM1);
    debug("neither AFD or SCALE defined in command");
    return false;
  }
  if (!departmentGiven) {
    const Scale* scale = configuration_.scale(s);
    if (scale == nullptr) return invalidScale(record);
    setDepartments(appendForScale(record, *scale, result), *scale);
    return true;
  }
  if (!scaleGiven && d != 0) {
    for (const Scale* scale : configuration_.scalesOfDepartment(d)) {
      appendForScale(record, *scale, result).setScale(std::to_string(scale->number));
    }
    return true;
  }
  if (!scaleGiven) {
    for (const Scale& scale : configuration_.scales()) {
      for (std::int32_t department : scale.departments) {
        DataRecord& copy = appendForScale(record, scale, result);
        copy.setScale(std::to_string(scale.number));
        copy.setDepartment(0, std::to_string(department));
      }
    }
    return true;
  }
  const Scale* scale = configuration_.scale(s);
  if (scale == nullptr) return invalidScale(record);
  appendForScale(record, *scale, result);
  return true;
}

bool DepartmentToScale::convert(RecordSet& records) const {
  std::vector<DataRecord> result;
  result.reserve(records.size());
  for (const DataRecord& record : records) {
    if (!convertOne(record, result)) {
      debug("error converting from AFD to SCALE");
      return false;
    }
  }
  records.replace(std::move(result));
  return true;
}

}  // namespace engine
