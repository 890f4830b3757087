#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/delivery_journal.h"
#include "engine/base/data_record.h"
#include "engine/base/record_set.h"
#include "engine/run/line_outcomes.h"

namespace engine {

/// What a run sent to each scale and what became of it: kept while the
/// sub-drivers run, and added to the store's delivery journal as one run
/// when the run ends. A scale's entry counts the lines handed to its
/// sub-driver (repeats dropped before that are not counted) and those the
/// scale took; each line it did not take is kept with the back-office line
/// it came from, addressed to that scale alone, so it can be sent again.
class RunJournal {
 public:
  /// A target line as the sub-driver read it: without the line end it is
  /// stored with.
  static std::string_view sentText(const DataRecord& record);

  /// The records of one batch of sub-driver `tag` and what became of each.
  void addBatch(std::string_view tag, const RecordSet& batch, const BatchOutcomes& outcomes);
  /// A record the run never handed to its sub-driver (NotSent), or did not
  /// because a break came first (Stopped).
  void addNotHanded(const DataRecord& record, common::DeliveryResult result, std::string reason);

  /// Adds the run to the journal `fileName` (pruned to `limits`) and writes
  /// it anew. `inputFile` is read again for the lines to send again. False,
  /// with `error` saying why and the journal left as it was, when the
  /// journal cannot be read whole or cannot be written.
  bool addTo(const std::string& fileName, const common::JournalRun& run,
             const common::JournalLimits& limits, std::string& error) const;

  /// The back-office line `line` addressed to `scale` alone, or empty when
  /// the record's scale field was not cut from its data line: its scale
  /// field becomes the scale's number, and a department field of 0 (every
  /// department of every scale) the department the record was made for.
  /// The fields must have been cut from a line of the same size: one that a
  /// store's header joined from continuation lines is not readdressed.
  static std::string addressedTo(std::string_view line, const DataRecord::AddressFields& fields,
                                 std::int32_t scale, std::string_view department);

 private:
  struct ScaleTally {
    std::int32_t scale = 0;
    std::string subDriver;
    std::int64_t sent = 0;
    std::int64_t taken = 0;
    bool allKnown = true;
    common::DeliveryResult result = common::DeliveryResult::Delivered;
  };
  struct Missed {
    std::int32_t scale = 0;
    common::DeliveryResult result = common::DeliveryResult::Refused;
    std::int32_t inputLine = 0;
    std::string reason;
    std::string sentLine;
    DataRecord::AddressFields address;
    std::string department;
  };

  bool addOnce(const std::string& fileName, const common::JournalRun& run,
               const common::JournalLimits& limits, bool& changed, std::string& error) const;
  ScaleTally& tallyOf(std::int32_t scale, std::string_view subDriver);
  void addMissed(const DataRecord& record, common::DeliveryResult result, std::string reason);

  std::vector<ScaleTally> scales_;  // in the order the run reached them
  std::unordered_map<std::int32_t, std::size_t> scaleIndex_;
  std::vector<Missed> missed_;
};

}  // namespace engine
