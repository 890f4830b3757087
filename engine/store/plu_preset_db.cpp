#include "engine/store/plu_preset_db.h"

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

}  // namespace

PackedPluPreset::PackedPluPreset(std::string_view scale, std::string_view plu,
                                 std::string_view pluName, std::string_view keyNumber,
                                 std::string_view keyText) {
  texts_.reserve(scale.size() + plu.size() + pluName.size() + keyNumber.size() + keyText.size());
  std::size_t end = 0;
  for (std::string_view text : {scale, plu, pluName, keyNumber}) {
    texts_ += text;
    ends_[end++] = static_cast<std::uint32_t>(texts_.size());
  }
  texts_ += keyText;
}

std::string_view PackedPluPreset::field(std::size_t index) const {
  std::size_t from = index == 0 ? 0 : ends_[index - 1];
  std::size_t to = index < ends_.size() ? ends_[index] : texts_.size();
  return std::string_view(texts_).substr(from, to - from);
}

PluPreset PackedPluPreset::unpacked() const {
  return {std::string(field(0)), std::string(field(1)), std::string(field(2)),
          std::string(field(3)), std::string(field(4))};
}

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
    loadedWhole_ = true;
    return true;
  }
  // An existing database that cannot be opened is never replaced: emptying
  // it would lose every entry.
  if (file.open(fileName_, platform::OpenMode::ReadBinary) != common::TextFile::kOk) return false;
  int stop = readEntries(file);
  loadedWhole_ = stop == common::TextFile::kEnd;
  return stop != common::TextFile::kReadFailed;
}

int PluPresetDb::readEntries(common::TextFile& file) {
  std::string line;
  std::vector<std::string> fields;
  for (std::int32_t number = 1;; ++number) {
    int result = common::readLineLogged(file, line);
    if (result == common::TextFile::kEnd && line.empty()) return result;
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
    if (fields[3] == "0") fields[3].clear();
    append(PackedPluPreset(fields[0], fields[1], fields[2], fields[3], fields[4]));
  }
}

void PluPresetDb::clear() {
  // Assigning fresh containers frees their storage; assigning {} would
  // only empty them and keep it.
  slots_ = decltype(slots_)();
  nextOfKey_ = decltype(nextOfKey_)();
  index_ = decltype(index_)();
  removed_ = 0;
  loadedWhole_ = false;
}

void PluPresetDb::append(PackedPluPreset entry) {
  std::uint64_t key =
      keyOf(common::parseDecimalInt(entry.field(0)), common::parseDecimalInt(entry.field(1)));
  std::size_t slot = slots_.size();
  auto [found, added] = index_.try_emplace(key, Positions{slot, slot});
  if (!added) {
    nextOfKey_[found->second.last] = slot;
    found->second.last = slot;
  }
  slots_.emplace_back(std::move(entry));
  nextOfKey_.push_back(kNoSlot);
}

bool PluPresetDb::removeFirst(std::uint64_t key, std::optional<PackedPluPreset>* removed) {
  auto found = index_.find(key);
  if (found == index_.end()) return false;
  std::size_t slot = found->second.first;
  if (removed != nullptr) *removed = std::move(slots_[slot]);
  slots_[slot].reset();
  ++removed_;
  if (nextOfKey_[slot] == kNoSlot) {
    index_.erase(found);
  } else {
    found->second.first = nextOfKey_[slot];
  }
  return true;
}

void PluPresetDb::compactWhenSparse() {
  if (removed_ < 1024 || removed_ * 2 < slots_.size()) return;
  std::vector<std::optional<PackedPluPreset>> kept;
  kept.reserve(slots_.size() - removed_);
  for (auto& slot : slots_) {
    if (slot) kept.push_back(std::move(slot));
  }
  slots_.clear();
  nextOfKey_.clear();
  index_.clear();
  removed_ = 0;
  for (auto& slot : kept) append(std::move(*slot));
}

void PluPresetDb::applyWrite(std::int32_t scale, std::int32_t plu, std::string_view name) {
  if (plu == 0) {
    dbDebug("write PLU command cannot have PLU number equal to 0");
    return;
  }
  std::optional<PackedPluPreset> old;
  removeFirst(keyOf(scale, plu), &old);
  append(PackedPluPreset(std::to_string(scale), std::to_string(plu), name,
                         old ? old->field(3) : std::string_view(),
                         old ? old->field(4) : std::string_view()));
}

void PluPresetDb::applyDelete(std::int32_t scale, std::int32_t plu) {
  if (plu != 0) {
    removeFirst(keyOf(scale, plu), nullptr);
    return;
  }
  for (std::int32_t n = 1; n <= 9998; ++n) removeFirst(keyOf(scale, n), nullptr);
}

bool PluPresetDb::update(const RecordSet& records) {
  // Room for every PLU command to add a PLU, so the index never rehashes midway.
  std::size_t commands = 0;
  for (const DataRecord& record : records) commands += record.dataType() == "plu.def" ? 1 : 0;
  index_.reserve(index_.size() + commands);
  slots_.reserve(slots_.size() + commands);
  nextOfKey_.reserve(nextOfKey_.size() + commands);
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
    compactWhenSparse();
  }
  return true;
}

std::vector<PluPreset> PluPresetDb::entries() const {
  std::vector<PluPreset> result;
  result.reserve(slots_.size() - removed_);
  for (const auto& slot : slots_) {
    if (slot) result.push_back(slot->unpacked());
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
  std::vector<std::string> fields(5);
  for (const auto& slot : slots_) {
    if (!slot) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = slot->field(i);
    if (fields[3] == "0") fields[3].clear();
    if (!file.write(common::RecordFile::formatRecord(fields))) return false;
  }
  if (!file.commit()) {
    dbDebug("unable to write PLU/preset datebase to disk");
    return false;
  }
  return true;
}

}  // namespace engine
