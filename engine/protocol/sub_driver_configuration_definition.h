#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sub-driver specific value of a scale: its name (lower case), the
/// number the sub-driver knows it by, and the text from the scale's record.
struct SubDriverValue {
  std::string name;
  std::int32_t number = 0;
  std::string value;
};

/// Reads ".\protocol\<tag>\config\config.def" (records of label, name,
/// number; shorter records are skipped) and pairs its entries in order with
/// `fieldTexts`, the scale's sub-driver specific fields, adding each pair
/// whose name `values` does not hold yet. A count mismatch records UC4 and
/// writes "incorrect number of sub-driver specific configuration fields
/// found for scale {n}, expected={e}, found={f}" but goes on. False, after
/// UC4 and "unable to open sub-driver configuration protocol file -> {file}",
/// when the file cannot be opened. Debug lines go under "SCALE".
bool loadSubDriverValues(const std::string& tag, const std::string& scaleNumber,
                         const std::vector<std::string>& fieldTexts,
                         std::vector<SubDriverValue>& values);

}  // namespace engine
