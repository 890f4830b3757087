/*
 * Cuts a sub-driver's records into batches and names the scales each batch needs in its
 * configuration file. SubDriverRun first parts the records with splitByLine where a sub-driver
 * serves a single line, then calls takeBatch until the set is empty. A result of 0 from takeBatch
 * ends that loop, whether nothing is left or a scale is unknown. Scales are compared as parsed
 * numbers, except for the shortcut in sameLine.
 */
#include "engine/run/sub_driver_batch.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

std::size_t takeBatch(RecordSet& records, RecordSet& batch, std::int32_t maximumRecords,
                      std::int32_t secondLimit, const ConfigurationManager& configuration) {
  // Only a second limit of 0 has an effect: it was meant to count scales
  // whose master is already in the batch, a list that never grows.
  std::size_t count = records.size();
  // Of five records with a maximum of 2, a second limit of 0 takes one and any other takes two; a
  // maximum of 0 or less takes all five.
  if (secondLimit == 0) {
    count = std::min<std::size_t>(count, 1);
  } else if (maximumRecords > 0) {
    count = std::min(count, static_cast<std::size_t>(maximumRecords));
  }
  // The whole batch is checked before anything moves, so a result of 0 leaves both sets as they
  // were.
  for (std::size_t i = 0; i < count; ++i) {
    if (configuration.scale(common::parseDecimalInt(records[i].scale())) == nullptr) {
      debugLine(Component::ConfigurationManager, "scale not found");
      return 0;
    }
  }
  if (count == records.size() && batch.empty()) {
    // The whole rest in one batch, as is usual: handed over, not moved one by one.
    batch = std::move(records);
    // A moved-from set need not be empty, and callers loop until it is.
    records = RecordSet();
    batch.setCursor(0);
    return count;
  }
  batch.reserve(count);
  for (std::size_t i = 0; i < count; ++i) batch.add(records.takeFront());
  return count;
}

namespace {

std::int32_t lineOfRecord(const DataRecord& record, const ConfigurationManager& configuration) {
  return configuration.lineOf(common::parseDecimalInt(record.scale()));
}

}  // namespace

bool sameLine(const DataRecord& a, const DataRecord& b, const ConfigurationManager& configuration) {
  // Equal texts spare the two lookups; scales written differently are still compared by their
  // line.
  return a.scale() == b.scale() || lineOfRecord(a, configuration) == lineOfRecord(b, configuration);
}

std::vector<RecordSet> splitByLine(RecordSet& records, const ConfigurationManager& configuration) {
  std::vector<RecordSet> lines;
  std::unordered_map<std::int32_t, std::size_t> indexOfLine;
  for (DataRecord& record : records) {
    // The next free place is stored only for a line not seen before, which keeps the lines in
    // order of first appearance.
    auto [found, added] = indexOfLine.emplace(lineOfRecord(record, configuration), lines.size());
    if (added) lines.emplace_back();
    lines[found->second].add(std::move(record));
  }
  records = RecordSet();
  for (RecordSet& line : lines) line.setCursor(0);
  return lines;
}

std::vector<std::int32_t> scalesOfBatch(const RecordSet& batch) {
  std::vector<std::int32_t> scales;
  std::unordered_set<std::int32_t> seen;
  for (const DataRecord& record : batch) {
    std::int32_t scale = common::parseDecimalInt(record.scale());
    if (seen.insert(scale).second) scales.push_back(scale);
  }
  return scales;
}

bool writeBatchConfiguration(const std::string& fileName, const RecordSet& batch,
                             ConfigurationManager& configuration) {
  return configuration.writeConfiguration(fileName, scalesOfBatch(batch));
}

}  // namespace engine
