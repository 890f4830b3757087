#pragma once

#include <string>

#include "engine/base/record_set.h"

namespace testing_support {

/// A translated record of sub-driver `tag` for `scale` whose target line is `line`.
inline engine::DataRecord targetRecord(const std::string& tag, const std::string& scale,
                                       const std::string& line) {
  engine::DataRecord record;
  record.setSubDriver(tag);
  record.setScale(scale);
  record.setTargetLine({0, line});
  return record;
}

/// The target lines of `records`, joined without separators.
inline std::string joinedTargetLines(const engine::RecordSet& records) {
  std::string text;
  for (const engine::DataRecord& record : records) text += record.targetLine().text;
  return text;
}

}  // namespace testing_support
