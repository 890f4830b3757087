#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "engine/base/record_set.h"
#include "engine/store/key_positions.h"

namespace engine {

/// One entry of the PLU preset database: a PLU known on a scale and the
/// preset key assigned to it.
struct PluPreset {
  std::string scale;  ///< as written in the file
  std::string plu;
  std::string pluName;
  std::string keyNumber;  ///< empty when the file held "" or "0"
  std::string keyText;
};

/// The PLUs known per scale ("plupresets.dat"), kept in file order.
/// Duplicates are possible; every lookup takes the first entry, in file
/// order, with a scale and PLU number (compared as numbers). Lookups and
/// removals go through an index, so updates stay fast at store scale.
class PluPresetDb {
 public:
  void setFileName(std::string name) { fileName_ = std::move(name); }
  const std::string& fileName() const { return fileName_; }

  /// Loads the file; a missing file is created empty. Records that do not
  /// have exactly five fields are skipped with a debug line. Reading stops
  /// at a malformed line, a line ended by LF alone, a read error or a last
  /// line without CR LF; the entries before it are used, and the file is
  /// not written back (debug line naming the file and the line), so nothing
  /// after it is lost. False when a missing file cannot be created, when an
  /// existing file cannot be opened, or on a read error (the entries read
  /// before it are still used); the file is not written back then either.
  bool load();
  /// Applies the write and delete commands of the "plu.def" records: a
  /// write moves the PLU's entry (keeping its preset key) to the end with
  /// the new name; a delete removes it, PLU number 0 meaning PLU numbers 1
  /// to 9998 of the scale. False at a record without scale or PLU number
  /// (-1); records handled before stay handled.
  bool update(const RecordSet& records);
  /// Writes the database: the complete new file is written, closed and
  /// synced under a temporary name of this engine's own beside the
  /// database (platform::FileReplacement: exclusive creation, a name no one
  /// can predict, the database's mode), then renamed over it in one step
  /// and the folder synced, so the database name always carries one
  /// engine's old or new file, whole, even with two engines in one store.
  /// False, with the old file left as it was, on any failure before the
  /// rename, and when the database is not a regular file (a link or a
  /// device is never replaced); false too when the folder cannot be synced
  /// after the rename (the new file has then taken the name, but may not
  /// survive a crash). Writes nothing, and is true, when loading left the
  /// file to be repaired.
  bool write();
  /// Forgets every entry and gives their memory back (after the write-back
  /// the run needs them no more); a later write() writes nothing.
  void clear();
  /// True when load read the file to its end (or created it).
  bool loadedWhole() const { return loadedWhole_; }

  /// The entries in file order.
  std::vector<PluPreset> entries() const;

 private:
  // The five texts of an entry, views into the database's own buffer:
  // valid until the next entry is added.
  using Fields = std::array<std::string_view, 5>;
  static constexpr std::uint64_t kRemoved = static_cast<std::uint64_t>(-1);
  static std::uint64_t keyOf(std::int32_t scale, std::int32_t plu);

  /// The entry at `offset` of `texts` (texts_, or an old copy of it).
  static Fields fieldsIn(std::string_view texts, std::uint64_t offset);
  /// Adds an entry at the end, its preset key number stored as given.
  void append(const Fields& fields);
  /// Removes the first entry with the key; false when there is none.
  /// `presetKey`, when given, receives that entry's key number and text.
  bool removeFirst(std::uint64_t key, std::array<std::string, 2>* presetKey);
  void compactWhenSparse();
  void applyWrite(std::int32_t scale, std::int32_t plu, std::string_view name);
  void applyDelete(std::int32_t scale, std::int32_t plu);

  /// Reads the records of an open database file: TextFile::kEnd when it
  /// read to the end, kReadFailed when the file could not be read, another
  /// value when the reading stopped at a line it could not take (after the
  /// debug line naming the file and the line).
  int readEntries(common::TextFile& file);

  std::string fileName_;
  bool loadedWhole_ = false;
  // Every entry's five texts lie one after another in texts_, each behind
  // its length (seven bits a byte, the last byte below 128); a slot holds
  // the offset of its entry there, in file order, kRemoved once it is gone.
  // About 35 bytes an entry of the road's, all in a few large blocks.
  std::string texts_;
  std::vector<std::uint64_t> slots_;
  std::vector<std::uint32_t> nextOfKey_;  // per slot: the next slot with its key
  KeyPositions index_;                    // key -> its first and last live slot
  std::size_t removed_ = 0;
};

}  // namespace engine
