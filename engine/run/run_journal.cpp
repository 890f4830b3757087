/*
 * Collects what became of each line while a run's batches finish, then adds it to the delivery
 * journal as one run. addBatch and addNotHanded feed scales_ through tallyOf and missed_ through
 * addMissed. addTo only reads those two, so it belongs after the last of these calls, and it can
 * repeat addOnce without counting anything twice. addOnce reads the journal, appends the run, its
 * tallies and its missed lines, and has addressedTo build the text with which a missed line can be
 * sent again.
 */
#include "engine/run/run_journal.h"

#include "common/text_line_list.h"
#include "common/text_util.h"

namespace engine {

namespace {

using common::DeliveryResult;

// The end lies one past the field, so an empty field passes, even at the line's end: {22, 22} in a
// line of 22 characters. Begin is checked first, so a negative end never reaches the cast.
bool isInside(DataRecord::FieldSpan span, std::size_t size) {
  return span.begin >= 0 && span.begin <= span.end && static_cast<std::size_t>(span.end) <= size;
}

// Needs a span that passed isInside: substr throws when begin lies past the end of the line.
std::string_view textOf(std::string_view line, DataRecord::FieldSpan span) {
  return line.substr(static_cast<std::size_t>(span.begin),
                     static_cast<std::size_t>(span.end - span.begin));
}

// "0", "00" and " 0 " are zero; an empty or blank field is not.
bool isZero(std::string_view text) {
  text = common::trimBlanks(text);
  return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

std::string_view RunJournal::sentText(const DataRecord& record) {
  std::string_view text = record.targetLine().text;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

RunJournal::ScaleTally& RunJournal::tallyOf(std::int32_t scale, std::string_view subDriver) {
  // The size is the place a new entry is about to take; emplace ignores it for a scale already
  // known. Places are kept rather than pointers because scales_ moves its entries as it grows, so
  // the returned reference holds only until the next new scale.
  auto [found, added] = scaleIndex_.emplace(scale, scales_.size());
  if (added) {
    ScaleTally& tally = scales_.emplace_back();
    tally.scale = scale;
    tally.subDriver = std::string(subDriver);
  }
  return scales_[found->second];
}

void RunJournal::addMissed(const DataRecord& record, DeliveryResult result, std::string reason) {
  Missed& missed = missed_.emplace_back();
  missed.scale = common::parseDecimalInt(record.scale());
  missed.result = result;
  // SubDriverRun puts the back-office line's number into the target line, so this finds the line
  // again in the run's input file.
  missed.inputLine = record.targetLine().number;
  missed.reason = std::move(reason);
  missed.sentLine = std::string(sentText(record));
  missed.address = record.addressFields();
  missed.department = std::string(record.department(0));
}

void RunJournal::addBatch(std::string_view tag, const RecordSet& batch,
                          const BatchOutcomes& outcomes) {
  // No single outcomes means that one outcome stands for the whole batch.
  std::size_t count = outcomes.lines.empty() ? batch.size() : outcomes.lines.size();
  for (std::size_t i = 0; i < batch.size() && i < count; ++i) {
    const DataRecord& record = batch[i];
    const LineOutcome& outcome = outcomes.of(i);
    ScaleTally& tally = tallyOf(common::parseDecimalInt(record.scale()), tag);
    ++tally.sent;
    if (outcome.kind == LineOutcome::Kind::Taken) {
      ++tally.taken;
      continue;
    }
    // One such line is enough to make the scale's taken count unknown for the whole run.
    if (outcome.kind == LineOutcome::Kind::NotKnown) tally.allKnown = false;
    // A line of a sub-driver that says nothing of its lines, in a batch that
    // went well, counts as delivered: that is all there is to know.
    if (outcome.result == DeliveryResult::Delivered) continue;
    // Smaller results are worse, so the tally ends up with the worst one seen.
    if (outcome.result < tally.result) tally.result = outcome.result;
    addMissed(record, outcome.result, outcomes.reasonOf(outcome));
  }
}

void RunJournal::addNotHanded(const DataRecord& record, DeliveryResult result, std::string reason) {
  // Sent is left alone: a scale whose lines were all held back is journaled with 0 sent and 0
  // taken, and the result tells why.
  ScaleTally& tally = tallyOf(common::parseDecimalInt(record.scale()), record.subDriver());
  if (result < tally.result) tally.result = result;
  addMissed(record, result, std::move(reason));
}

std::string RunJournal::addressedTo(std::string_view line, const DataRecord::AddressFields& fields,
                                    std::int32_t scale, std::string_view department) {
  const DataRecord::FieldSpan& scaleField = fields.scale;
  const DataRecord::FieldSpan& departmentField = fields.department;
  if (fields.lineSize != static_cast<std::int32_t>(line.size()) ||
      !isInside(scaleField, line.size())) {
    return "";
  }
  struct Change {
    DataRecord::FieldSpan span;
    std::string text;
  };
  std::vector<Change> changes = {{scaleField, std::to_string(scale)}};
  // Without a department to put in its place, the 0 stays as it is.
  if (isInside(departmentField, line.size()) && isZero(textOf(line, departmentField)) &&
      !department.empty()) {
    changes.push_back({departmentField, std::string(department)});
  }
  // The later field first, so the earlier one's place still holds.
  if (changes.size() == 2 && changes[1].span.begin > changes[0].span.begin) {
    std::swap(changes[0], changes[1]);
  }
  std::string result(line);
  // For "03N1;ANN;0;", scale 12 and department "3", the empty scale field {11, 11} is filled
  // first, then {9, 10} is replaced, giving "03N1;ANN;3;12".
  for (const Change& change : changes) {
    result.replace(static_cast<std::size_t>(change.span.begin),
                   static_cast<std::size_t>(change.span.end - change.span.begin), change.text);
  }
  return result;
}

bool RunJournal::addTo(const std::string& fileName, const common::JournalRun& run,
                       const common::JournalLimits& limits, std::string& error) const {
  // Another engine may share the store (the marker file lets it): its run,
  // added meanwhile, is read again rather than written over.
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool changed = false;
    if (addOnce(fileName, run, limits, changed, error)) return true;
    // Only a journal changed by someone else is worth another attempt; a failed read or write ends
    // it with addOnce's error.
    if (!changed) return false;
  }
  error = fileName + " kept changing while the run was added";
  return false;
}

bool RunJournal::addOnce(const std::string& fileName, const common::JournalRun& run,
                         const common::JournalLimits& limits, bool& changed,
                         std::string& error) const {
  common::DeliveryJournal asRead;
  if (!asRead.read(fileName, error)) return false;
  // The copy takes the additions, while asRead stays untouched for writeOver to tell whether the
  // file changed since.
  common::DeliveryJournal journal = asRead;
  common::JournalRun added = run;
  // Taken from the journal just read, so a repeated attempt gets a number that follows any run
  // added in between.
  added.number = journal.nextRunNumber();
  journal.runs.push_back(added);
  for (const ScaleTally& tally : scales_) {
    // A taken count of -1 marks it as unknown.
    journal.scales.push_back({added.number, tally.scale, tally.subDriver, tally.sent,
                              tally.allKnown ? tally.taken : -1, tally.result});
  }
  // The back-office file again, for the lines to send again; without it
  // (removed meanwhile) the lines are kept without them.
  common::TextLineList input;
  if (!missed_.empty()) common::TextLineList::readFile(run.input, input);
  for (const Missed& missed : missed_) {
    std::string resend;
    auto index = static_cast<std::size_t>(missed.inputLine) - 1;
    // Line numbers start at 1. For 0 the index wraps around, which the first test catches before
    // the index is used.
    if (missed.inputLine > 0 && index < input.size() && input[index].number == missed.inputLine) {
      resend = addressedTo(input[index].text, missed.address, missed.scale, missed.department);
    }
    journal.lines.push_back({added.number, missed.scale, missed.result, missed.inputLine,
                             missed.reason, missed.sentLine, std::move(resend)});
  }
  journal.prune(limits, run.time);
  if (journal.writeOver(fileName, asRead, changed)) return true;
  error = fileName + " cannot be written";
  return false;
}

}  // namespace engine
