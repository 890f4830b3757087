/*
 * Merges the user's edits into a data file that may have changed since it was read. The
 * constructor reduces the edits to `changed_`, one entry per altered key; clashesWith() and
 * applyTo() then compare the file's present lines with those entries and with `base_`. Both use
 * theirsByKey() and clashes(), so they agree on what a clash is. The object is not altered after
 * construction and can be applied to newer lines again.
 */
#include "configurator/data/record_merge.h"

#include <algorithm>
#include <set>

#include "common/record_file.h"

namespace configurator {

namespace {

using Fields = RecordMerge::Fields;
using Key = StoreFiles::RecordKey;

// The first record of each key.
std::map<Key, Fields> byKey(DataFile file, const std::vector<Fields>& records) {
  std::map<Key, Fields> keyed;
  // try_emplace leaves an existing entry alone, so a later record with the same key is passed
  // over.
  for (const Fields& fields : records) keyed.try_emplace(StoreFiles::keyOf(file, fields), fields);
  return keyed;
}

std::optional<Fields> find(const std::map<Key, Fields>& keyed, const Key& key) {
  auto at = keyed.find(key);
  if (at == keyed.end()) return std::nullopt;
  return at->second;
}

}  // namespace

RecordMerge::RecordMerge(DataFile file, const std::vector<Fields>& base,
                         const std::vector<Fields>& mine)
    : file_(file), base_(byKey(file, base)) {
  std::map<Key, Fields> mineByKey = byKey(file, mine);
  for (const Fields& fields : mine) mineOrder_.push_back(StoreFiles::keyOf(file, fields));
  // Finds added and altered records; the loop after it finds removed ones, which are in `base_`
  // but not among the user's.
  for (const auto& [key, fields] : mineByKey) {
    auto before = base_.find(key);
    if (before == base_.end() || before->second != fields) changed_[key] = fields;
  }
  for (const auto& [key, fields] : base_) {
    if (mineByKey.count(key) == 0) changed_[key] = std::nullopt;
  }
}

std::map<Key, std::optional<Fields>> RecordMerge::theirsByKey(
    const std::vector<RecordFileLine>& theirs) const {
  std::map<Key, std::optional<Fields>> keyed;
  for (const RecordFileLine& line : theirs) {
    if (!line.record) continue;
    Key key = StoreFiles::keyOf(file_, line.fields);
    // Only keys the user changed matter here, and only their first record, the one applyTo()
    // replaces.
    if (changed_.count(key) == 0 || keyed.count(key) != 0) continue;
    keyed.emplace(key, StoreFiles::asWritten(file_, line.fields));
  }
  return keyed;
}

bool RecordMerge::clashes(const Key& key, const std::optional<Fields>& theirs) const {
  // With base A and mine B, a file holding A or B is no clash, but one holding C is, and so is one
  // that lost the record. If both sides removed it, both are nullopt and agree. `key` must be in
  // `changed_`, or at() can throw.
  return theirs != find(base_, key) && theirs != changed_.at(key);
}

RecordMerge::Clashes RecordMerge::clashesWith(const std::vector<RecordFileLine>& theirs) const {
  std::map<Key, std::optional<Fields>> now = theirsByKey(theirs);
  Clashes found;
  for (const auto& [key, mine] : changed_) {
    auto held = now.find(key);
    std::optional<Fields> record = held == now.end() ? std::nullopt : held->second;
    if (clashes(key, record)) found.emplace(key, std::move(record));
  }
  return found;
}

RecordFileLine RecordMerge::lineOf(const Fields& known, const RecordFileLine* before) const {
  Fields fields = known;
  std::size_t count = StoreFiles::knownFields(file_);
  // Carries over the fields beyond the known ones: with 3 known and 5 in the old line, the last 2
  // are appended. A count of 0 carries over nothing.
  if (before != nullptr && count > 0 && before->fields.size() > count) {
    fields.insert(fields.end(), before->fields.begin() + static_cast<std::ptrdiff_t>(count),
                  before->fields.end());
  }
  std::string raw = common::RecordFile::formatRecord(fields);
  raw.pop_back();  // its "\n": the file's lines end in CR LF
  return {std::move(raw), std::move(fields), true};
}

std::vector<RecordFileLine> RecordMerge::applyTo(const std::vector<RecordFileLine>& theirs,
                                                 bool mineWins) const {
  std::map<Key, std::optional<Fields>> now = theirsByKey(theirs);
  auto takesMine = [&](const Key& key) {
    auto held = now.find(key);
    return mineWins || !clashes(key, held == now.end() ? std::nullopt : held->second);
  };
  std::vector<RecordFileLine> lines;
  lines.reserve(theirs.size() + changed_.size());
  std::set<Key> seen;
  for (const RecordFileLine& line : theirs) {
    Key key = line.record ? StoreFiles::keyOf(file_, line.fields) : Key{};
    auto change = line.record ? changed_.find(key) : changed_.end();
    // The order of the tests matters. Lines that are no records go first, so their empty key never
    // enters `seen`, and takesMine() is asked only about keys in `changed_`. A second record with
    // a key already seen stays as it is.
    if (!line.record || !seen.insert(key).second || change == changed_.end() || !takesMine(key)) {
      lines.push_back(line);
    } else if (change->second) {
      lines.push_back(lineOf(*change->second, &line));
    }
  }
  // Records the file does not hold, in the user's order.
  for (const Key& key : mineOrder_) {
    auto change = changed_.find(key);
    // A record the user altered but the file has since lost also arrives here. That is a clash, so
    // it is written back only when `mineWins`.
    if (change == changed_.end() || !change->second || seen.count(key) != 0) continue;
    // The user's list may repeat a key; this keeps it from being added twice.
    seen.insert(key);
    if (takesMine(key)) lines.push_back(lineOf(*change->second, nullptr));
  }
  if (StoreFiles::sortedByKey(file_)) sortByKey(lines);
  return lines;
}

void RecordMerge::sortByKey(std::vector<RecordFileLine>& lines) const {
  // Each record with the comments and empty lines before it; what follows
  // the last record stays at the end.
  struct Block {
    Key key;
    std::vector<RecordFileLine> lines;
  };
  std::vector<Block> blocks;
  std::vector<RecordFileLine> pending;
  for (RecordFileLine& line : lines) {
    bool record = line.record;
    // The key must be taken before the line is moved into `pending`.
    Key key = record ? StoreFiles::keyOf(file_, line.fields) : Key{};
    pending.push_back(std::move(line));
    if (!record) continue;
    blocks.push_back({key, std::move(pending)});
    // A moved-from vector has no promised content, so it is emptied before reuse.
    pending.clear();
  }
  // Stable, so records with equal keys keep their order. "#a", 5, "#b", 2 becomes "#b", 2, "#a",
  // 5.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const Block& a, const Block& b) { return a.key < b.key; });
  lines.clear();
  for (Block& block : blocks) {
    for (RecordFileLine& line : block.lines) lines.push_back(std::move(line));
  }
  for (RecordFileLine& line : pending) lines.push_back(std::move(line));
}

}  // namespace configurator
