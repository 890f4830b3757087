#pragma once

#include <vector>

#include "engine/base/data_record.h"
#include "engine/base/record_set.h"
#include "engine/store/configuration_manager.h"

namespace engine {

/// Replaces every record addressed to a department and/or a scale by one
/// record per configured scale it reaches, each carrying that scale's
/// sub-driver, master, slave and type.
class DepartmentToScale {
 public:
  explicit DepartmentToScale(const ConfigurationManager& configuration)
      : configuration_(configuration) {}

  /// Converts every record; the set is replaced only when all converted.
  /// A failing record writes "error converting from AFD to SCALE" and
  /// leaves the set as it was.
  bool convert(RecordSet& records) const;
  /// Appends the `targets` records `record` becomes to `result`, the last
  /// one moved from `record`. Fails with UM1 when the record names neither
  /// department nor scale, with UC2 when it names a scale that is not
  /// configured.
  bool convertOne(DataRecord& record, std::size_t targets, std::vector<DataRecord>& result) const;

 private:
  /// How one of the records a record becomes differs from it.
  struct Target {
    enum class Change {
      SettingsOnly,        // SCALE and departments stay as given
      Departments,         // the scale's departments replace the record's
      ScaleDepartments,    // SCALE and departments become the scale's
      Scale,               // SCALE becomes the scale's number
      ScaleAndDepartment,  // SCALE and the first department change
    };
    const Scale* scale;
    Change change;
    std::int32_t department;  // for ScaleAndDepartment
  };
  /// Calls `emit` with every target of `record`, in order; false after the
  /// report when the record cannot be converted.
  template <class Emit>
  bool forEachTarget(const DataRecord& record, Emit&& emit) const;
  /// Gives `record` the routing values of `target`.
  static void applyTarget(DataRecord& record, const Target& target);

  const ConfigurationManager& configuration_;
};

}  // namespace engine
