#include "engine/run/sub_driver_batch.h"

#include <unordered_set>
#include <vector>

#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

std::size_t takeBatch(RecordSet& records, RecordSet& batch, std::int32_t maximumRecords,
                      std::int32_t secondLimit, const ConfigurationManager& configuration) {
  std::size_t count = 0;
  while (!records.empty()) {
    if (configuration.scale(common::parseDecimalInt(records[0].scale())) == nullptr) {
      debugLine(Component::ConfigurationManager, "scale not found");
      return 0;
    }
    batch.add(records.takeFront());
    ++count;
    // Only a second limit of 0 has an effect: it was meant to count scales
    // whose master is already in the batch, a list that never grows.
    if (static_cast<std::int64_t>(count) == maximumRecords || secondLimit == 0) break;
  }
  return count;
}

bool writeBatchConfiguration(const std::string& fileName, const RecordSet& batch,
                             ConfigurationManager& configuration) {
  std::vector<std::int32_t> scales;
  std::unordered_set<std::int32_t> seen;
  for (const DataRecord& record : batch) {
    std::int32_t scale = common::parseDecimalInt(record.scale());
    if (seen.insert(scale).second) scales.push_back(scale);
  }
  return configuration.writeConfiguration(fileName, scales);
}

}  // namespace engine
