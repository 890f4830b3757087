#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "configurator/data/store_records.h"

namespace configurator {

/// All shop data of the configuration program, in memory. Departments,
/// scales and clerks are kept in ascending order of number; the other
/// lists in the order they were added. Every add refuses a duplicate (the
/// record already held stays) and says so; every accessor hands out
/// copies, never the records held.
class CStoreData {
 public:
  const CStoreInfo& store() const { return store_; }
  void setStore(CStoreInfo store) { store_ = std::move(store); }

  // Each list can be forgotten as a whole, to be read anew from its file.
  void clearDepartments() { departments_.clear(); }
  void clearScales() { scales_.clear(); }
  void clearClerks() { clerks_.clear(); }
  void clearReceiptTexts() { receiptTexts_.clear(); }
  void clearNewsLines() { newsLines_.clear(); }
  void clearPluPresets() {
    pluPresets_.clear();
    presetIndex_.clear();
  }

  bool addDepartment(CDepartment department);
  bool removeDepartment(int number);
  std::optional<CDepartment> department(int number) const;
  std::vector<CDepartment> departments() const { return departments_; }

  bool addScale(CScale scale);
  bool removeScale(int number);
  std::optional<CScale> scale(int number) const;
  std::vector<CScale> scales() const { return scales_; }
  /// The scales whose department list holds `department`.
  std::vector<CScale> scalesOfDepartment(int department) const;
  /// How many scales have `department` as their own (first) department.
  int countScalesOwnedBy(int department) const;
  std::optional<CScale> scaleNamed(const std::string& name) const;
  /// Every scale keeps only its own department (when one department a
  /// scale is the rule).
  void reduceToOwnDepartments();

  /// Refuses numbers outside 1 to 9999 as well.
  bool addClerk(CClerk clerk);
  bool removeClerk(int number);
  std::optional<CClerk> clerk(int number) const;
  std::vector<CClerk> clerks() const { return clerks_; }

  bool addReceiptText(CReceiptText text);
  bool removeReceiptText(int scale);
  std::optional<CReceiptText> receiptText(int scale) const;
  std::vector<CReceiptText> receiptTexts() const { return receiptTexts_; }

  bool addNewsLine(CNewsLine line);
  void removeNewsLines(int scale);
  std::vector<CNewsLine> newsLines(int scale) const;
  std::vector<CNewsLine> newsLines() const { return newsLines_; }

  bool addPluPreset(CPluPreset preset);
  std::optional<CPluPreset> pluPreset(int scale, int plu) const;
  std::vector<CPluPreset> pluPresets(int scale) const;
  std::vector<CPluPreset> pluPresets() const { return pluPresets_; }
  /// Puts the PLU on key `key` with `text`; false when the scale does not
  /// know the PLU.
  bool setPresetKey(int scale, int plu, int key, std::string text);
  bool clearPresetKey(int scale, int plu);

  bool addScaleType(CScaleType type);
  std::vector<CScaleType> scaleTypes() const { return scaleTypes_; }

 private:
  CStoreInfo store_;
  std::vector<CDepartment> departments_;
  std::vector<CScale> scales_;
  std::vector<CClerk> clerks_;
  std::vector<CReceiptText> receiptTexts_;
  std::vector<CNewsLine> newsLines_;
  std::vector<CPluPreset> pluPresets_;
  // Where each (scale, PLU) is in pluPresets_: the database can hold a
  // PLU list of every scale, too long to search for every record read.
  std::map<std::pair<int, int>, std::size_t> presetIndex_;
  std::vector<CScaleType> scaleTypes_;
};

}  // namespace configurator
