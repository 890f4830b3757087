#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/delivery_journal.h"

namespace engine {

/// A scale as the store's "config.cfg" names it.
struct StoreScale {
  std::int32_t number = 0;
  std::string name;
  std::string subDriver;
};

/// Reads the scales of a "config.cfg"; false, with `error` saying why,
/// when it cannot be read whole.
bool readStoreScales(const std::string& fileName, std::vector<StoreScale>& scales,
                     std::string& error);

/// Where a scale stands by the journal.
struct ScaleStatus {
  StoreScale scale;
  bool configured = true;  ///< false for a scale only the journal knows
  /// Its entry of the newest run that addressed it; none when no run did.
  std::optional<common::JournalScale> last;
  std::string lastTime;          ///< of that run
  std::string deliveredTime;     ///< of the newest run that delivered it all; empty: none did
  std::int64_t failedSince = 0;  ///< lines not taken in the runs after that one
};

/// One line per scale: the store's scales in their order, then those only
/// the journal names, by number.
std::vector<ScaleStatus> scaleStatuses(const std::vector<StoreScale>& scales,
                                       const common::DeliveryJournal& journal);

/// Whether every scale a run addressed was delivered all of it at its last.
bool allDelivered(const std::vector<ScaleStatus>& statuses);

void printStatusTable(const std::vector<ScaleStatus>& statuses,
                      const common::DeliveryJournal& journal, std::ostream& out);
void printStatusJson(const std::vector<ScaleStatus>& statuses,
                     const common::DeliveryJournal& journal, std::ostream& out);

/// The runs that addressed `scale`, oldest first, with the lines it did not take.
void printHistory(std::int32_t scale, const common::DeliveryJournal& journal, std::ostream& out);
void printHistoryJson(std::int32_t scale, const common::DeliveryJournal& journal,
                      std::ostream& out);

/// The lines of the newest run that its scales did not take, each
/// addressed to its scale alone, in the order of the back-office file (CR
/// LF ends); `unaddressed` counts those that could not be addressed.
std::string resendText(const common::DeliveryJournal& journal, std::int64_t& lines,
                       std::int64_t& unaddressed);

/// `text` as a JSON string: valid UTF-8 as it stands, any other byte as the
/// character of that number (ISO-8859-1).
std::string jsonString(std::string_view text);

}  // namespace engine
