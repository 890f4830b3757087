#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/delivery_journal.h"

namespace configurator {

/// A scale's part in one engine run, as the delivery journal keeps it.
struct ScaleDelivery {
  std::int32_t scale = 0;
  std::int64_t run = 0;
  std::string time;  ///< of its run, "YYYY-MM-DD HH:MM:SS"; empty when the run is not known
  common::DeliveryResult result = common::DeliveryResult::Delivered;
  std::int64_t notTaken = 0;  ///< the lines of that run the journal lists as not taken by it
};

/// What the store's delivery journal, which the engine adds to at each run,
/// says of the scales' sends: each scale's last one, and the scales a run
/// did not deliver. Only read: the journal is the engine's file.
class ScaleDeliveries {
 public:
  /// The journal of the store in `programDirectory` (which ends with "/"):
  /// the engine's, which runs there.
  static std::string fileIn(const std::string& programDirectory);

  /// Reads the journal `fileName`; a missing file is a store with no runs.
  /// False, with `error` saying why and nothing known, when it cannot be
  /// read whole.
  bool read(const std::string& fileName, std::string& error);

  /// The scale's part in the newest run that addressed it; none when no run did.
  std::optional<ScaleDelivery> last(std::int32_t scale) const;

  /// The number of the newest run; 0 when there is none.
  std::int64_t newestRun() const;

  /// The scales that the newest run numbered above `after` and given the
  /// back-office file `input` (as the engine was given it) did not deliver
  /// all of, in the order that run reached them. Empty when there is no
  /// such run: a send whose engine added none (it failed before, or an
  /// older engine) is not taken for an earlier run, nor for a run another
  /// program started meanwhile.
  std::vector<ScaleDelivery> notDelivered(std::int64_t after, std::string_view input) const;

 private:
  ScaleDelivery deliveryOf(const common::JournalScale& entry) const;

  common::DeliveryJournal journal_;
  std::unordered_map<std::int32_t, ScaleDelivery> last_;
};

}  // namespace configurator
