/*
 * Turns the log of a sub-driver into a verdict on the lines of its batch: taken, failed or not
 * known, with a result and a reason. outcomesOfBatch first asks sameForEveryLine for one answer
 * that fits the whole batch. When there is none, it sets up a NotKnown outcome per line and hands
 * them to the serial or the network reader. A reader first marks the lines the log names and then
 * settles the rest through markUnnamed; the order matters, because NotKnown doubles as the sign of
 * a line not yet claimed.
 */
#include "engine/run/line_outcomes.h"

#include <unordered_map>

namespace engine {

namespace {

using common::DeliveryResult;
using Kind = LineOutcome::Kind;

constexpr const char* kNoPerLineResult = "the sub-driver gives no result per line";
constexpr const char* kUnfinished = "the sub-driver did not finish its batch";

// A reason is built as code, colon and meaning, for example "ES3: the scale's memory is full".
struct NetworkCode {
  std::string_view code;
  DeliveryResult result;
  std::string_view meaning;
};

// The network driver's result codes (docs/network.md, "Result lines").
constexpr NetworkCode kNetworkCodes[] = {
    {"EN2", DeliveryResult::Unreachable, "no entry for the scale, or a bad address"},
    {"EN3", DeliveryResult::Unreachable, "no socket for the connection"},
    {"EN4", DeliveryResult::Unreachable, "no local address for the connection"},
    {"EN5", DeliveryResult::Unreachable, "the connection could not be made"},
    {"EN6", DeliveryResult::Unreachable, "not done: the session gave up or was stopped"},
    {"EN8", DeliveryResult::Unreachable, "the request could not be sent"},
    {"EN9", DeliveryResult::Unreachable, "three requests without a reply"},
    {"EP1", DeliveryResult::Refused, "a field the scale needs has no value"},
    {"EP2", DeliveryResult::Refused, "a number outside the scale's range"},
    {"EP3", DeliveryResult::Refused, "the record definition or the reply does not fit"},
    {"EP4", DeliveryResult::Refused, "a text of more lines than the scale's layout"},
    {"EP5", DeliveryResult::Refused, "the line is malformed"},
    {"ED2", DeliveryResult::Refused, "no record definition for the line's file"},
    {"ES0", DeliveryResult::Refused, "the scale answered E0, a bad request"},
    {"ES3", DeliveryResult::Refused, "the scale's memory is full"},
    {"unknown reply", DeliveryResult::Refused, "a reply of the wrong length"},
    {"Received unknown byte", DeliveryResult::Refused, "a reply the request does not expect"},
    {"S mode not implemented.", DeliveryResult::Refused, "mode S is not implemented"},
};

// What only the driver's debug output (-d) says: not a failure.
constexpr std::string_view kNetworkDebugWords[] = {"Successfully opened connection.", "send bytes",
                                                   "received bytes", "Communication port closed"};

using Outcomes = std::vector<LineOutcome>;

// The lines of a batch by their text, each text's lines in batch order.
class LineIndex {
 public:
  // The keys are views, so the text of the batch must outlive the index. Equal lines share one
  // entry that lists their positions in ascending order.
  explicit LineIndex(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) byText_[lines[i]].push_back(i);
  }
  // The first line of this text not yet taken by `claim`, or -1.
  long find(std::string_view text, const Outcomes& outcomes) const {
    auto found = byText_.find(text);
    if (found == byText_.end()) return -1;
    // Equal lines are claimed one after the other: a position is free while its outcome is
    // NotKnown, so the caller must change the kind before it searches for the next log line. Once
    // all positions of a text are claimed, a further mention finds nothing.
    for (std::size_t i : found->second) {
      if (outcomes[i].kind == Kind::NotKnown) return static_cast<long>(i);
    }
    return -1;
  }

 private:
  std::unordered_map<std::string_view, std::vector<std::size_t>> byText_;
};

std::string_view trimmedRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text of the field that starts at `at`, without its quotes.
std::string_view fieldAt(std::string_view text, std::size_t at) {
  std::size_t end = text.find(',', at);
  // The last field has no comma after it and runs to the end of the text. The size check below
  // keeps a lone quote from counting as both the opening and the closing one.
  std::string_view field = text.substr(at, end == std::string_view::npos ? text.npos : end - at);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    field = field.substr(1, field.size() - 2);
  }
  return field;
}

// The code of a network result line: its first field when quoted, else
// the second (`<scale>,"unknown reply",...`).
std::string_view networkCodeOf(std::string_view text) {
  // `"EN5",12,...` gives EN5 and `12,unknown reply,...` gives unknown reply. A text with neither a
  // leading quote nor a comma gives an empty code.
  if (!text.empty() && text[0] == '"') return fieldAt(text, 0);
  std::size_t comma = text.find(',');
  return comma == std::string_view::npos ? std::string_view() : fieldAt(text, comma + 1);
}

// The first line of the batch that `text` ends with, after one of its commas.
long lineNamedIn(std::string_view text, const LineIndex& index, const Outcomes& outcomes) {
  // The number of fields before the batch line need not be known, since the longest remainder is
  // tried first. For `"EN5",12,12,D,25,1003` the remainder `12,12,D,25,1003` is looked up, then
  // `12,D,25,1003`, which is the line sent.
  for (std::size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', comma + 1)) {
    long line = index.find(text.substr(comma + 1), outcomes);
    if (line >= 0) return line;
  }
  return -1;
}

// A network driver's line that names a scale and no line: the failure of
// the scale's session, whose lines each get a line of their own.
bool isSessionLine(std::string_view text) {
  // `"EN5",12` qualifies. `"EN5",12,12,D,25,1003` does not, because what follows the first comma
  // is more than digits, and neither does `"ED3","output.txt"`.
  std::size_t comma = text.find(',');
  if (text.empty() || text[0] != '"' || comma == std::string_view::npos) return false;
  std::string_view scale = text.substr(comma + 1);
  return !scale.empty() && scale.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isSerialLog(const common::TextLineList& log) {
  return log.size() >= 2 && trimmedRight(log[1].text) == std::string(58, '*');
}

// Settles the lines that are still NotKnown and leaves claimed ones alone. With the kind NotKnown
// they stay so but gain a result and a reason; with Taken the given result and reason are ignored
// in favour of Delivered and index 0.
void markUnnamed(BatchOutcomes& outcomes, Kind kind, DeliveryResult result,
                 std::string_view reason) {
  std::uint32_t index = kind == Kind::Taken ? 0 : outcomes.reasonIndex(reason);
  for (LineOutcome& outcome : outcomes.lines) {
    if (outcome.kind != Kind::NotKnown) continue;
    outcome.kind = kind;
    outcome.result = kind == Kind::Taken ? DeliveryResult::Delivered : result;
    outcome.reason = index;
  }
}

// The lines a log does not account for.
void markUnaccounted(BatchOutcomes& outcomes, const BatchFacts& facts, std::string_view reason) {
  markUnnamed(outcomes, Kind::NotKnown,
              facts.finished ? facts.statusResult : DeliveryResult::Stopped,
              facts.finished ? reason : kUnfinished);
}

// Looks for a batch line in each log line that is not skipped, marks it by its code, and
// afterwards decides what silence about the other lines means.
void readNetworkLog(const BatchFacts& facts, BatchOutcomes& outcomes) {
  LineIndex index(facts.lines);
  std::string unaccounted;  // the first line that names no line of the batch
  for (const common::TextLine& logLine : *facts.log) {
    std::string_view text = trimmedRight(logLine.text);
    // A session line must be skipped here: it matches no batch line, so it would count as
    // unaccounted and keep the unnamed lines from being marked taken.
    if (text.empty() || text[0] == '#' || isSessionLine(text)) continue;
    std::string_view code = networkCodeOf(text);
    bool debugWord = false;
    for (std::string_view word : kNetworkDebugWords) debugWord = debugWord || code == word;
    if (debugWord) continue;
    long line = lineNamedIn(text, index, outcomes.lines);
    if (line < 0) {
      // The first such line is enough: it becomes the reason given for the lines that stay
      // unknown.
      if (unaccounted.empty()) unaccounted = std::string(text);
      continue;
    }
    LineOutcome& outcome = outcomes.lines[static_cast<std::size_t>(line)];
    if (code == "success") {
      outcome.kind = Kind::Taken;
      continue;
    }
    outcome.kind = Kind::Failed;
    // A code that is not in the table stays Refused, with the bare code as its reason.
    outcome.result = DeliveryResult::Refused;
    std::string reason(code);
    for (const NetworkCode& known : kNetworkCodes) {
      if (known.code != code) continue;
      outcome.result = known.result;
      reason += ": " + std::string(known.meaning);
    }
    outcome.reason = outcomes.reasonIndex(reason);
    // EN6 is Unreachable in the table, but in a batch that was cut short it means the line was
    // stopped.
    if (code == "EN6" && !facts.finished) outcome.result = DeliveryResult::Stopped;
  }
  // A line the log does not name counts as taken when the driver ended by itself and the log was
  // fully understood. One unaccounted log line is enough to drop that conclusion, since it may
  // concern any of them.
  if (facts.finished && unaccounted.empty()) {
    markUnnamed(outcomes, Kind::Taken, DeliveryResult::Delivered, "");
  } else {
    markUnaccounted(outcomes, facts, unaccounted);
  }
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Entries start after the summary and the asterisks. In an entry the heading is followed by a
// message, and when the message is the refusal, the refused batch line comes next.
void readSerialLog(const BatchFacts& facts, BatchOutcomes& outcomes) {
  static constexpr std::string_view kHeadings[] = {
      "Interne fout: ", "Communicatie fout: ", "Gebruikers fout: "};
  static constexpr std::string_view kRefusal = "Weegschaal geeft fout op regel:";
  const common::TextLineList& log = *facts.log;
  LineIndex index(facts.lines);
  std::string message;  // the first message that is no refusal
  // The bound guarantees a message line after the heading; the refused line, one further on, needs
  // its own check below.
  for (std::size_t i = 2; i + 1 < log.size(); ++i) {
    bool heading = false;
    for (std::string_view start : kHeadings) heading = heading || startsWith(log[i].text, start);
    if (!heading) continue;
    std::string_view said = trimmedRight(log[i + 1].text);
    if (said != kRefusal) {
      if (message.empty()) message = std::string(said);
      continue;
    }
    if (i + 2 >= log.size()) continue;
    long line = index.find(trimmedRight(log[i + 2].text), outcomes.lines);
    if (line < 0) continue;
    LineOutcome& outcome = outcomes.lines[static_cast<std::size_t>(line)];
    outcome.kind = Kind::Failed;
    outcome.result = DeliveryResult::Refused;
    outcome.reason = outcomes.reasonIndex(kRefusal);
  }
  std::string_view summary = trimmedRight(log[0].text);
  // Both "Resultaat is OK" and "Resultaat is fout, sommige regels zijn niet uitgevoerd" start this
  // way, so the lines not refused were taken. After another summary they stay unknown and
  // Unreachable, explained by the first message or, without one, by the summary itself.
  if (facts.finished && startsWith(summary, "Resultaat is ")) {
    markUnnamed(outcomes, Kind::Taken, DeliveryResult::Delivered, "");
  } else if (facts.finished) {
    markUnnamed(outcomes, Kind::NotKnown, DeliveryResult::Unreachable,
                message.empty() ? summary : std::string_view(message));
  } else {
    markUnaccounted(outcomes, facts, "");
  }
}

bool looksLikeNetworkLog(const common::TextLineList& log) {
  for (const common::TextLine& line : log) {
    std::string_view text = line.text;
    if (text.empty() || text[0] == '"' || text[0] == '#') continue;
    std::size_t comma = text.find(',');
    // A comma in first place is tested separately, because the empty text before it holds no wrong
    // character and would pass the digit test.
    if (comma == 0 || comma == std::string_view::npos ||
        text.substr(0, comma).find_first_not_of("0123456789") != std::string_view::npos)
      return false;
  }
  return true;
}

}  // namespace

// A linear search will do for a few shared reasons. Indexes stay valid because entries are only
// appended.
std::uint32_t BatchOutcomes::reasonIndex(std::string_view text) {
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (reasons[i] == text) return static_cast<std::uint32_t>(i);
  }
  reasons.emplace_back(text);
  return static_cast<std::uint32_t>(reasons.size() - 1);
}

std::optional<BatchOutcomes> sameForEveryLine(const common::TextLineList& log, bool finished,
                                              DeliveryResult statusResult) {
  BatchOutcomes outcomes;
  // The order of the tests counts: an empty log means success only for a driver that finished, and
  // an unfinished one is dealt with before the forms are compared. A serial log falls through to
  // the last branch, finished or not. Where the kind is not set, it keeps its default NotKnown.
  if (log.empty() && finished) {
    outcomes.all.kind = Kind::Taken;
  } else if (!finished && (log.empty() || !isSerialLog(log))) {
    // Lines a network driver named before it was stopped are read one by one.
    if (!log.empty() && looksLikeNetworkLog(log)) return std::nullopt;
    outcomes.all.result = DeliveryResult::Stopped;
    outcomes.all.reason = outcomes.reasonIndex(kUnfinished);
  } else if (!isSerialLog(log) && !looksLikeNetworkLog(log)) {
    outcomes.all.result = statusResult;
    outcomes.all.reason = outcomes.reasonIndex(kNoPerLineResult);
  } else {
    return std::nullopt;
  }
  return outcomes;
}

BatchOutcomes outcomesOfBatch(const BatchFacts& facts) {
  static const common::TextLineList kNoLog;
  // A null log is read as an empty one, so a finished driver without a log gives all lines as
  // taken.
  const common::TextLineList& log = facts.log != nullptr ? *facts.log : kNoLog;
  if (std::optional<BatchOutcomes> same = sameForEveryLine(log, facts.finished, facts.statusResult))
    return std::move(*same);
  BatchOutcomes outcomes;
  // The new outcomes start as NotKnown, which the readers need to find unclaimed lines.
  outcomes.lines.resize(facts.lines.size());
  BatchFacts read = facts;
  read.log = &log;
  // A log that is not serial must be a network log here, since sameForEveryLine has already
  // answered for any other form.
  if (isSerialLog(log)) {
    readSerialLog(read, outcomes);
  } else {
    readNetworkLog(read, outcomes);
  }
  return outcomes;
}

}  // namespace engine
