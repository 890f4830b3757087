/*
 * Turns records addressed by department or scale into records for configured scales. forEachTarget
 * decides which scales a record reaches and passes them one at a time to a callback, without
 * changing anything itself. convert runs it twice: first to count the targets and find failures,
 * then to apply them through applyTarget, either in place or by way of convertOne into a new list.
 * Because the first pass covers the whole set, a failure is found before a record is touched.
 */
#include "engine/store/department_to_scale.h"

#include <algorithm>

#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

void debug(const char* text) { debugLine(Component::DepartmentToScale, text); }

void setDepartments(DataRecord& record, const Scale& scale) {
  // The old list must go first, since the loop appends at the current end.
  record.clearDepartments();
  for (std::int32_t department : scale.departments) {
    record.insertDepartment(record.departmentCount(), std::to_string(department));
  }
}

// Fills the run status before reporting, so the report carries the scale as a plain number ("009"
// becomes 9) and the command. Returns false so that the caller can return the call directly.
bool invalidScale(const DataRecord& record) {
  runStatus().scale = std::to_string(common::parseDecimalInt(record.scale()));
  runStatus().section = record.command();
  reportStatus(StatusCode::UC2);
  debug("invalid scale specified");
  return false;
}

}  // namespace

template <class Emit>
bool DepartmentToScale::forEachTarget(const DataRecord& record, Emit&& emit) const {
  using Change = Target::Change;
  bool departmentGiven = !record.department(0).empty();
  bool scaleGiven = !record.scale().empty();
  std::int32_t d = common::parseDecimalInt(record.department(0));
  std::int32_t s = common::parseDecimalInt(record.scale());

  // No department and scale 0 addresses the whole store. The text must be present: an empty scale
  // is the error case below.
  if (!departmentGiven && scaleGiven && s == 0) {
    for (const Scale& scale : configuration_.scales())
      emit(Target{&scale, Change::ScaleDepartments, 0});
    return true;
  }
  if (!departmentGiven && !scaleGiven) {
    runStatus().section = record.command();
    reportStatus(StatusCode::UM1);
    debug("neither AFD or SCALE defined in command");
    return false;
  }
  // A given scale decides alone. With department 7 and scale 1 the record goes to scale 1 and
  // keeps department 7, even if that scale does not list it.
  if (!departmentGiven || scaleGiven) {
    const Scale* scale = configuration_.scale(s);
    if (scale == nullptr) return invalidScale(record);
    emit(Target{scale, departmentGiven ? Change::SettingsOnly : Change::Departments, 0});
    return true;
  }
  // From here on there is a department and no scale. A department that no scale has yields no
  // targets and still succeeds, so the record disappears from the set.
  if (d != 0) {
    for (const Scale* scale : configuration_.scalesOfDepartment(d))
      emit(Target{scale, Change::Scale, 0});
    return true;
  }
  // Department 0 means all of them: scales with departments 1;2 and 3 give three targets, one per
  // pair.
  for (const Scale& scale : configuration_.scales()) {
    for (std::int32_t department : scale.departments) {
      emit(Target{&scale, Change::ScaleAndDepartment, department});
    }
  }
  return true;
}

void DepartmentToScale::applyTarget(DataRecord& copy, const Target& target) {
  const Scale& scale = *target.scale;
  copy.setSubDriver(scale.subDriverTag);
  copy.setSlaveScale(std::to_string(scale.slave));
  copy.setMasterScale(std::to_string(scale.master));
  copy.setScaleType(scale.type);
  // Returning before setScale keeps the scale as it was written, so "02" stays "02". The same
  // holds for Departments below.
  if (target.change == Target::Change::SettingsOnly) return;
  if (target.change == Target::Change::Departments) {
    setDepartments(copy, scale);
    return;
  }
  copy.setScale(std::to_string(scale.number));
  if (target.change == Target::Change::ScaleDepartments) setDepartments(copy, scale);
  if (target.change == Target::Change::ScaleAndDepartment) {
    copy.setDepartment(0, std::to_string(target.department));
  }
}

// `targets` must be the count forEachTarget gives for this record. If it were too low, the record
// would be moved away while later targets still had to be copied from it.
bool DepartmentToScale::convertOne(DataRecord& record, std::size_t targets,
                                   std::vector<DataRecord>& result) const {
  std::size_t emitted = 0;
  return forEachTarget(record, [&](const Target& target) {
    // The last target takes the record itself: it is not read again.
    applyTarget(
        ++emitted == targets ? result.emplace_back(std::move(record)) : result.emplace_back(record),
        target);
  });
}

bool DepartmentToScale::convert(RecordSet& records) const {
  // Counting first lets the result be built in one allocation: a store-wide
  // command can make many copies of every record.
  std::size_t copies = 0;
  std::vector<std::size_t> targets(records.size(), 0);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!forEachTarget(records[i], [&](const Target&) { ++targets[i]; })) {
      debug("error converting from AFD to SCALE");
      return false;
    }
    copies += targets[i];
  }
  // The sum alone is not enough: two records with 2 and 0 targets also add up to 2, yet one must
  // be doubled and the other dropped.
  if (copies == records.size() &&
      std::all_of(targets.begin(), targets.end(), [](std::size_t n) { return n == 1; })) {
    // Every record goes to one scale, as commands addressed to a scale do:
    // each is changed where it lies. The targets were worked out from the
    // record's values before the one change.
    for (DataRecord& record : records) {
      forEachTarget(record, [&](const Target& target) { applyTarget(record, target); });
    }
    return true;
  }
  std::vector<DataRecord> result;
  result.reserve(copies);
  for (std::size_t i = 0; i < records.size(); ++i) convertOne(records[i], targets[i], result);
  records.replace(std::move(result));
  return true;
}

}  // namespace engine
