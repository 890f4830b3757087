/*
 * Keeps the shop's records in plain vectors and finds them by their keys. Departments, scales and
 * clerks go through the three templates below, whose binary searches need the order that
 * insertByNumber keeps. Receipt texts, news lines and scale types are searched from front to back.
 * PLU presets are found through presetIndex_, which holds positions in pluPresets_, so presets may
 * only be appended, or cleared together with the index. Changing a held record in place must leave
 * its key alone.
 */
#include "configurator/data/store_data.h"

#include <algorithm>

namespace configurator {

namespace {

// Inserts `record` before the first record with a greater number; false
// (and nothing inserted) when its number is held already.
template <typename Record>
bool insertByNumber(std::vector<Record>& records, Record record) {
  // With 1 and 3 held, number 2 lands on 3 and goes in before it; a number above all others lands
  // on end() and is appended.
  auto at = std::lower_bound(records.begin(), records.end(), record.number,
                             [](const Record& held, int number) { return held.number < number; });
  // The end() test comes first, since there is no record to compare there.
  if (at != records.end() && at->number == record.number) return false;
  records.insert(at, std::move(record));
  return true;
}

template <typename Record>
std::optional<Record> findByNumber(const std::vector<Record>& records, int number) {
  auto at = std::lower_bound(records.begin(), records.end(), number,
                             [](const Record& held, int wanted) { return held.number < wanted; });
  // lower_bound gives the first number not below the wanted one, which may be a greater one:
  // looking for 2 among 1 and 3 stops at 3.
  if (at == records.end() || at->number != number) return std::nullopt;
  return *at;
}

template <typename Record>
bool eraseByNumber(std::vector<Record>& records, int number) {
  auto at = std::find_if(records.begin(), records.end(),
                         [number](const Record& held) { return held.number == number; });
  if (at == records.end()) return false;
  records.erase(at);
  return true;
}

}  // namespace

bool CStoreData::addDepartment(CDepartment department) {
  return insertByNumber(departments_, std::move(department));
}
bool CStoreData::removeDepartment(int number) { return eraseByNumber(departments_, number); }
std::optional<CDepartment> CStoreData::department(int number) const {
  return findByNumber(departments_, number);
}

bool CStoreData::addScale(CScale scale) { return insertByNumber(scales_, std::move(scale)); }
bool CStoreData::removeScale(int number) { return eraseByNumber(scales_, number); }
std::optional<CScale> CStoreData::scale(int number) const { return findByNumber(scales_, number); }

// A scale counts wherever the department stands in its list, unlike in countScalesOwnedBy: a scale
// with departments 2, 1 is found for both.
std::vector<CScale> CStoreData::scalesOfDepartment(int department) const {
  std::vector<CScale> found;
  for (const CScale& scale : scales_) {
    if (std::find(scale.departments.begin(), scale.departments.end(), department) !=
        scale.departments.end()) {
      found.push_back(scale);
    }
  }
  return found;
}

int CStoreData::countScalesOwnedBy(int department) const {
  return static_cast<int>(std::count_if(scales_.begin(), scales_.end(), [&](const CScale& scale) {
    // The empty test guards front(); a scale without departments is owned by none.
    return !scale.departments.empty() && scale.departments.front() == department;
  }));
}

// Names are not kept unique by addScale, so the scale with the lowest number wins when two share
// one.
std::optional<CScale> CStoreData::scaleNamed(const std::string& name) const {
  for (const CScale& scale : scales_) {
    if (scale.name == name) return scale;
  }
  return std::nullopt;
}

void CStoreData::reduceToOwnDepartments() {
  for (CScale& scale : scales_) {
    // Only longer lists are cut: resize(1) on an empty list would add a department 0.
    if (scale.departments.size() > 1) scale.departments.resize(1);
  }
}

bool CStoreData::addClerk(CClerk clerk) {
  // 1 and 9999 are still taken; 0 and 10000 are refused before the list is touched.
  if (clerk.number < 1 || clerk.number > 9999) return false;
  return insertByNumber(clerks_, std::move(clerk));
}
bool CStoreData::removeClerk(int number) { return eraseByNumber(clerks_, number); }
std::optional<CClerk> CStoreData::clerk(int number) const { return findByNumber(clerks_, number); }

bool CStoreData::addReceiptText(CReceiptText text) {
  if (receiptText(text.scale)) return false;
  receiptTexts_.push_back(std::move(text));
  return true;
}

bool CStoreData::removeReceiptText(int scale) {
  auto at = std::find_if(receiptTexts_.begin(), receiptTexts_.end(),
                         [scale](const CReceiptText& text) { return text.scale == scale; });
  if (at == receiptTexts_.end()) return false;
  receiptTexts_.erase(at);
  return true;
}

std::optional<CReceiptText> CStoreData::receiptText(int scale) const {
  for (const CReceiptText& text : receiptTexts_) {
    if (text.scale == scale) return text;
  }
  return std::nullopt;
}

bool CStoreData::addNewsLine(CNewsLine line) {
  for (const CNewsLine& held : newsLines_) {
    if (held.scale == line.scale && held.line == line.line) return false;
  }
  newsLines_.push_back(std::move(line));
  return true;
}

void CStoreData::removeNewsLines(int scale) {
  std::erase_if(newsLines_, [scale](const CNewsLine& line) { return line.scale == scale; });
}

std::vector<CNewsLine> CStoreData::newsLines(int scale) const {
  std::vector<CNewsLine> found;
  for (const CNewsLine& line : newsLines_) {
    if (line.scale == scale) found.push_back(line);
  }
  return found;
}

bool CStoreData::addPluPreset(CPluPreset preset) {
  // The size before the push is the position the new preset will get: 0 for the first. A key
  // already held leaves the index as it is.
  auto [at, added] = presetIndex_.try_emplace({preset.scale, preset.plu}, pluPresets_.size());
  if (!added) return false;
  pluPresets_.push_back(std::move(preset));
  return true;
}

std::optional<CPluPreset> CStoreData::pluPreset(int scale, int plu) const {
  auto at = presetIndex_.find({scale, plu});
  if (at == presetIndex_.end()) return std::nullopt;
  return pluPresets_[at->second];
}

std::vector<CPluPreset> CStoreData::pluPresets(int scale) const {
  std::vector<CPluPreset> found;
  for (const CPluPreset& preset : pluPresets_) {
    if (preset.scale == scale) found.push_back(preset);
  }
  return found;
}

bool CStoreData::setPresetKey(int scale, int plu, int key, std::string text) {
  auto at = presetIndex_.find({scale, plu});
  if (at == presetIndex_.end()) return false;
  // Changed in place, so the preset keeps its position and the index stays right.
  pluPresets_[at->second].key = key;
  pluPresets_[at->second].keyText = std::move(text);
  return true;
}

bool CStoreData::clearPresetKey(int scale, int plu) {
  auto at = presetIndex_.find({scale, plu});
  if (at == presetIndex_.end()) return false;
  // The preset itself stays, without a key; the result is true even when it had none.
  pluPresets_[at->second].key.reset();
  pluPresets_[at->second].keyText.clear();
  return true;
}

bool CStoreData::addScaleType(CScaleType type) {
  for (const CScaleType& held : scaleTypes_) {
    // Both must match to be a duplicate: one name with two numbers makes two types.
    if (held.name == type.name && held.number == type.number) return false;
  }
  scaleTypes_.push_back(std::move(type));
  return true;
}

}  // namespace configurator
