#pragma once

#include <map>
#include <optional>
#include <vector>

#include "configurator/data/record_file_content.h"
#include "configurator/data/store_files.h"

namespace configurator {

/// What the user changed in the records of one data file, to be written on
/// top of the file as it is now, which another program (the engine
/// rewriting plupresets.dat, say) may have changed since it was read.
///
/// A change is told by a record's key (StoreFiles::keyOf): the records
/// `base` (what the file held when read) and `mine` (what the user holds
/// now) differ for that key. Everything else of the file stays as it is:
/// the records no one changed, their text, comments and empty lines, the
/// fields after the known ones, records the program does not take. Where
/// the file now holds, for a key the user changed, a record that is
/// neither the base's nor the user's, the two changes clash.
class RecordMerge {
 public:
  using Fields = StoreFiles::Fields;
  using Key = StoreFiles::RecordKey;
  /// The file's record for each key where the two changes clash, or
  /// nothing where the file no longer holds one.
  using Clashes = std::map<Key, std::optional<Fields>>;

  RecordMerge(DataFile file, const std::vector<Fields>& base, const std::vector<Fields>& mine);

  /// True when the user changed nothing.
  bool unchanged() const { return changed_.empty(); }
  /// Where `theirs`, the file's lines now, changed a record the user
  /// changed, in another way.
  Clashes clashesWith(const std::vector<RecordFileLine>& theirs) const;
  /// `theirs` with the user's changes: a changed record in its place (with
  /// the fields after the known ones it had), a removed one gone, a new one
  /// at the end, and where changes clash the user's when `mineWins`, else
  /// the file's. A file kept in order of its numbers is put in that order,
  /// each comment going with the record after it.
  std::vector<RecordFileLine> applyTo(const std::vector<RecordFileLine>& theirs,
                                      bool mineWins) const;

 private:
  // The first record of each key in `theirs`, as the program writes it
  // (nothing for one it does not take).
  std::map<Key, std::optional<Fields>> theirsByKey(const std::vector<RecordFileLine>& theirs) const;
  bool clashes(const Key& key, const std::optional<Fields>& theirs) const;
  RecordFileLine lineOf(const Fields& known, const RecordFileLine* before) const;
  void sortByKey(std::vector<RecordFileLine>& lines) const;

  DataFile file_;
  std::map<Key, Fields> base_;
  std::vector<Key> mineOrder_;
  // Each key the user changed: the user's record, or nothing when removed.
  std::map<Key, std::optional<Fields>> changed_;
};

}  // namespace configurator
