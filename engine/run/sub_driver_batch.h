#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/record_set.h"
#include "engine/store/configuration_manager.h"

namespace engine {

/// Moves records from the front of `records` into `batch` until it holds
/// `maximumRecords` (one record when `secondLimit` is 0) or none is left;
/// the number moved. 0, after the debug line "scale not found", when a
/// record's scale is not configured: the run of these records then ends,
/// and records already moved into the batch are not sent.
std::size_t takeBatch(RecordSet& records, RecordSet& batch, std::int32_t maximumRecords,
                      std::int32_t secondLimit, const ConfigurationManager& configuration);

/// Whether two records go down one line: the same scale, or scales on one
/// master's line.
bool sameLine(const DataRecord& a, const DataRecord& b, const ConfigurationManager& configuration);

/// Parts `records` by the line their scale is on (ConfigurationManager::
/// lineOf), lines in the order of their first record, each keeping its
/// records' order. `records` is empty afterwards.
std::vector<RecordSet> splitByLine(RecordSet& records, const ConfigurationManager& configuration);

/// The distinct scales of a batch's records, in order of first appearance.
std::vector<std::int32_t> scalesOfBatch(const RecordSet& batch);

/// Writes the configuration file of a batch: one entry for each of its
/// scales (scalesOfBatch).
bool writeBatchConfiguration(const std::string& fileName, const RecordSet& batch,
                             ConfigurationManager& configuration);

}  // namespace engine
