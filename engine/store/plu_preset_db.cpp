/*
 * Keeps the PLU entries of all scales in one text buffer, with a slot per entry in file order and
 * an index from scale and PLU number to the first and last slot of that key. load() fills them
 * through readEntries() and append(); update() turns each command into removeFirst() and append();
 * write() walks the slots and replaces the file. Removing only marks a slot, so slot numbers stay
 * good until compactWhenSparse() builds everything anew. loadedWhole_ ties the two ends together:
 * write() touches the file only after a load that reached its end.
 */
#include "engine/store/plu_preset_db.h"

#include <utility>

#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"

namespace engine {

namespace {

// readEntries: the reading stopped at a line it could not take.
constexpr int kStoppedEarly = -1;

void dbDebug(const std::string& text) { debugLine(Component::PluPresetDb, text); }

// Writes the low seven bits first, with the high bit set while more follow: 300 becomes 0xAC 0x02
// (44 with the high bit, then 2), and a length below 128 takes one byte.
void appendLength(std::string& texts, std::size_t length) {
  while (length >= 0x80) {
    texts += static_cast<char>(0x80 | (length & 0x7F));
    length >>= 7;
  }
  texts += static_cast<char>(length);
}

// Undoes appendLength and leaves `at` on the first byte of the text. `at` must stand at the start
// of a length, since nothing but a byte below 128 ends the loop: 0xAC 0x02 gives 44 + (2 << 7) =
// 300.
std::size_t readLength(std::string_view texts, std::size_t& at) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the test below as the
    // last one.
    auto byte = static_cast<unsigned char>(texts[at++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return length;
  }
}

}  // namespace

// Scale 3 and PLU 5 give 0x0000000300000005. Going through uint32 first keeps a negative PLU
// number from spreading its sign bits over the scale's half.
std::uint64_t PluPresetDb::keyOf(std::int32_t scale, std::int32_t plu) {
  return (std::uint64_t{static_cast<std::uint32_t>(scale)} << 32) | static_cast<std::uint32_t>(plu);
}

bool PluPresetDb::load() {
  loadedWhole_ = false;
  common::TextFile file;
  if (!platform::fileExists(fileName_)) {
    if (file.open(fileName_, platform::OpenMode::WriteText) != common::TextFile::kOk) {
      dbDebug("error creating empty plu preset database file");
      return false;
    }
    dbDebug("created empty plu preset database file");
    // An empty new file has nothing to lose, so write() may replace it.
    loadedWhole_ = true;
    return true;
  }
  // An existing database that cannot be opened is never replaced: emptying
  // it would lose every entry.
  if (file.open(fileName_, platform::OpenMode::ReadBinary) != common::TextFile::kOk) return false;
  // The texts take less room than the file's lines, which quote them.
  if (std::optional<std::uint64_t> size = platform::fileSize(fileName_)) {
    texts_.reserve(static_cast<std::size_t>(*size));
  }
  int stop = readEntries(file);
  loadedWhole_ = stop == common::TextFile::kEnd;
  return stop != common::TextFile::kReadFailed;
}

int PluPresetDb::readEntries(common::TextFile& file) {
  std::string line;
  std::vector<std::string> fields;
  for (std::int32_t number = 1;; ++number) {
    int result = common::readLineLogged(file, line);
    // Only an end with no text before it is a clean end; a last line without its CR LF falls
    // through to the stop below.
    if (result == common::TextFile::kEnd && line.empty()) return result;
    // Taken before parsing overwrites `result`, so that a syntax error is not reported as a failed
    // read.
    bool readError = result != common::TextFile::kOk && result != common::TextFile::kEnd;
    if (result == common::TextFile::kOk) {
      // A line holding LF was ended by LF alone somewhere (an editor of
      // another system): its records would be glued together or lost.
      if (line.find('\n') != std::string::npos) {
        result = common::RecordFile::kSyntaxError;
      } else if (line.empty() || line[0] == '#') {
        continue;
      } else {
        result = common::RecordFile::parseRecordLine(line, fields);
      }
    }
    if (result != common::TextFile::kOk) {
      dbDebug("reading stopped before the end of the file, database left as it is -> {" +
              fileName_ + "}, line={" + std::to_string(number) + "}");
      return readError ? common::TextFile::kReadFailed : kStoppedEarly;
    }
    if (fields.size() != 5) {
      dbDebug("wrong number of fields in file (5 expected)");
      continue;
    }
    // "0" and "" both mean that no preset key is assigned; they are held in one form.
    if (fields[3] == "0") fields[3].clear();
    append({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
}

void PluPresetDb::clear() {
  // Assigning fresh containers frees their storage; assigning {} would
  // only empty them and keep it.
  texts_ = std::string();
  slots_ = decltype(slots_)();
  nextOfKey_ = decltype(nextOfKey_)();
  index_.release();
  removed_ = 0;
  // Without this, a later write() would replace the database by an empty file.
  loadedWhole_ = false;
}

PluPresetDb::Fields PluPresetDb::fieldsIn(std::string_view texts, std::uint64_t offset) {
  Fields fields;
  auto at = static_cast<std::size_t>(offset);
  for (std::string_view& field : fields) {
    std::size_t length = readLength(texts, at);
    field = texts.substr(at, length);
    at += length;
  }
  return fields;
}

// `fields` must not view texts_, which may move as it grows. Entries with one key form a chain in
// file order: with a PLU in slots 0 and 2, the index holds first 0 and last 2, and nextOfKey_[0]
// is 2.
void PluPresetDb::append(const Fields& fields) {
  std::uint64_t key = keyOf(common::parseDecimalInt(fields[0]), common::parseDecimalInt(fields[1]));
  auto slot = static_cast<std::uint32_t>(slots_.size());
  auto [positions, added] = index_.insert(key, slot);
  if (!added) {
    nextOfKey_[positions->last] = slot;
    positions->last = slot;
  }
  // The offset is the buffer's end before the texts go in, so this comes ahead of the loop.
  slots_.push_back(texts_.size());
  nextOfKey_.push_back(KeyPositions::kNoSlot);
  for (std::string_view field : fields) {
    appendLength(texts_, field.size());
    texts_ += field;
  }
}

bool PluPresetDb::removeFirst(std::uint64_t key, std::array<std::string, 2>* presetKey) {
  KeyPositions::Entry* positions = index_.find(key);
  if (positions == nullptr) return false;
  std::uint32_t slot = positions->first;
  if (presetKey != nullptr) {
    // Copied out as strings because the caller appends next, which can move the buffer under the
    // views.
    Fields fields = fieldsIn(texts_, slots_[slot]);
    *presetKey = {std::string(fields[3]), std::string(fields[4])};
  }
  // The slot stays as a gap, since the chains and the index refer to entries by slot number; its
  // text stays in texts_ too.
  slots_[slot] = kRemoved;
  ++removed_;
  // No next slot means this was the key's sole live entry. Otherwise the chain's last slot is
  // still live and `last` needs no change.
  if (nextOfKey_[slot] == KeyPositions::kNoSlot) {
    index_.erase(positions);
  } else {
    positions->first = nextOfKey_[slot];
  }
  return true;
}

void PluPresetDb::compactWhenSparse() {
  // Rebuilding waits for 1024 gaps that make up at least half of the slots: 1500 of 5000 is too
  // few, 2500 is enough. Its cost is thus spread over many removals.
  if (removed_ < 1024 || removed_ * 2 < slots_.size()) return;
  std::string texts = std::exchange(texts_, std::string());
  std::vector<std::uint64_t> slots = std::exchange(slots_, {});
  texts_.reserve(texts.size());
  slots_.reserve(slots.size() - removed_);
  nextOfKey_.clear();
  // The old index holds slot numbers that the rebuilding changes.
  index_.release();
  index_.reserve(slots.size() - removed_);
  // Reset after the reservations above, which still need the old count.
  removed_ = 0;
  for (std::uint64_t offset : slots) {
    if (offset == kRemoved) continue;
    append(fieldsIn(texts, offset));  // the old texts stay until the end
  }
}

void PluPresetDb::applyWrite(std::int32_t scale, std::int32_t plu, std::string_view name) {
  if (plu == 0) {
    dbDebug("write PLU command cannot have PLU number equal to 0");
    return;
  }
  std::array<std::string, 2> presetKey;
  // Must come before append(): for a PLU not yet known it would otherwise find and remove the new
  // entry. With no old entry both preset texts stay empty.
  removeFirst(keyOf(scale, plu), &presetKey);
  // The numbers are written afresh, so a command for "005" stores "5".
  std::string scaleText = std::to_string(scale);
  std::string pluText = std::to_string(plu);
  append({scaleText, pluText, name, presetKey[0], presetKey[1]});
}

void PluPresetDb::applyDelete(std::int32_t scale, std::int32_t plu) {
  if (plu != 0) {
    removeFirst(keyOf(scale, plu), nullptr);
    return;
  }
  // Takes one entry per number, so the second entry of a duplicate stays, as do PLU 0 and 9999.
  for (std::int32_t n = 1; n <= 9998; ++n) removeFirst(keyOf(scale, n), nullptr);
}

bool PluPresetDb::update(const RecordSet& records) {
  // Room for every PLU command to add a PLU, so the index never rehashes
  // midway, and for its texts (the name; numbers and lengths in a few bytes).
  std::size_t commands = 0;
  std::size_t textBytes = 0;
  for (const DataRecord& record : records) {
    if (record.dataType() != "plu.def") continue;
    ++commands;
    textBytes += record.pluName().size() + 24;
  }
  index_.reserve(index_.size() + commands);
  slots_.reserve(slots_.size() + commands);
  nextOfKey_.reserve(nextOfKey_.size() + commands);
  texts_.reserve(texts_.size() + textBytes);
  for (const DataRecord& record : records) {
    if (record.dataType() != "plu.def") continue;
    std::int32_t scale = common::parseDecimalInt(record.scale());
    std::int32_t plu = common::parseDecimalInt(record.pluNumber());
    if (scale == -1) {
      dbDebug("unable to obtain scale field for PLU preset database");
      return false;
    }
    if (plu == -1) {
      dbDebug("unable to obtain PLU number field for PLU preset database");
      return false;
    }
    std::string command = common::toLowerAscii(record.command());
    if (command == "write") {
      applyWrite(scale, plu, record.pluName());
    } else if (command == "delete") {
      applyDelete(scale, plu);
    }
    // Runs between commands, when no index entry or text view is held; a delete of a whole scale
    // is followed by one check, not thousands.
    compactWhenSparse();
  }
  return true;
}

std::vector<PluPreset> PluPresetDb::entries() const {
  std::vector<PluPreset> result;
  result.reserve(slots_.size() - removed_);
  for (std::uint64_t offset : slots_) {
    if (offset == kRemoved) continue;
    Fields fields = fieldsIn(texts_, offset);
    result.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                      std::string(fields[3]), std::string(fields[4])});
  }
  return result;
}

bool PluPresetDb::write() {
  if (!loadedWhole_) return true;
  // A temporary file of this engine's own, under a name no one can plant a
  // link at: two engines in one store never write into each other's file.
  platform::FileReplacement file;
  if (!file.begin(fileName_, platform::OpenMode::WriteText)) {
    dbDebug("unable to write PLU/preset datebase to disk");
    return false;
  }
  // Reused for every row, so the strings keep their storage.
  std::vector<std::string> fields(5);
  for (std::uint64_t offset : slots_) {
    if (offset == kRemoved) continue;
    Fields entry = fieldsIn(texts_, offset);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = entry[i];
    if (fields[3] == "0") fields[3].clear();
    // Leaving before commit() keeps the old file under the database name.
    if (!file.write(common::RecordFile::formatRecord(fields))) return false;
  }
  if (!file.commit()) {
    dbDebug("unable to write PLU/preset datebase to disk");
    return false;
  }
  return true;
}

}  // namespace engine
