#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/delivery_journal.h"
#include "common/text_line_list.h"

namespace engine {

/// What became of one line of a batch.
struct LineOutcome {
  enum class Kind {
    Taken,     ///< the scale took it
    Failed,    ///< the sub-driver said the scale did not take it
    NotKnown,  ///< the sub-driver does not say
  };
  Kind kind = Kind::NotKnown;
  common::DeliveryResult result = common::DeliveryResult::Delivered;  ///< unless Taken
  std::uint32_t reason = 0;  ///< its reason in BatchOutcomes::reasons
};

/// What became of each line of a batch. A batch can hold a million lines
/// that share a few reasons, so each reason is kept once.
struct BatchOutcomes {
  std::vector<LineOutcome> lines;  ///< one a line; empty when `all` is every line's
  LineOutcome all;
  std::vector<std::string> reasons{std::string()};  ///< [0]: none

  /// The outcome of line `i`.
  const LineOutcome& of(std::size_t i) const { return lines.empty() ? all : lines[i]; }
  const std::string& reasonOf(const LineOutcome& line) const { return reasons[line.reason]; }
  /// The index of `text` among the reasons, added when it is new.
  std::uint32_t reasonIndex(std::string_view text);
};

/// What the engine knows of a batch once its sub-driver has run.
struct BatchFacts {
  std::vector<std::string_view> lines;  ///< the lines sent, in order
  std::vector<std::int32_t> scales;     ///< the scale of each line
  const common::TextLineList* log = nullptr;
  bool finished = true;  ///< the sub-driver ended by itself, without a break
  /// The worst the log's status lines said of the batch; Delivered when
  /// they were all SOK (or are not known yet: the caller then settles the
  /// NotKnown lines of a finished batch once they are).
  common::DeliveryResult statusResult = common::DeliveryResult::Delivered;
};

/// Reads a batch's log for what became of each line, in the two forms the
/// store's sub-drivers write:
///  - the network driver's: a line for each failure, `"<code>",<scale>,`
///    and the line, or `<scale>,"<what>",` and the line; a line not named
///    was taken (when the driver ended by itself);
///  - the serial drivers': a summary line, a line of asterisks, then
///    entries; a refused line follows "Weegschaal geeft fout op regel:".
///    With the summary "Resultaat is OK" every line was taken, with
///    "sommige regels zijn niet uitgevoerd" all but the refused ones; after
///    "communicatie afgebroken" the log does not say which lines got
///    through.
/// A log of any other form, and the lines a log does not account for, are
/// NotKnown with `statusResult` (Stopped when the driver did not finish);
/// an empty log of a driver that finished means every line was taken.
BatchOutcomes outcomesOfBatch(const BatchFacts& facts);

/// The outcome a log gives every line alike, without reading the lines
/// (an empty log, one of a driver that did not finish, a log of neither
/// form): BatchOutcomes with `all` set. Nothing when the lines must be
/// read; outcomesOfBatch gives the same in either case.
std::optional<BatchOutcomes> sameForEveryLine(const common::TextLineList& log, bool finished,
                                              common::DeliveryResult statusResult);

}  // namespace engine
