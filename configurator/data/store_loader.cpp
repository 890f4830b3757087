/*
 * Fills the store data at the start: first the settings and the store record, then the data files
 * one after another through the keeper. Each step is paired with the number to return if it fails,
 * and the first failure ends the run. The settings must come first, since the sub-driver step
 * looks up connection kinds in them.
 */
#include "configurator/data/store_loader.h"

#include "common/text_util.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

constexpr std::size_t kLongestSetting = 79;

}  // namespace

CStoreInfo storeInfoOf(const common::ProfileFile& settings, const std::string& notSet) {
  auto text = [&](const char* key) { return settings.text("store", key, notSet, kLongestSetting); };
  CStoreInfo store{text("storename"),     text("address"),   text("city"),
                   text("contactperson"), text("telephone"), text("zipcode")};
  store.combi = common::parseDecimalInt(settings.value("store", "combi").value_or("0"));
  int size = common::parseDecimalInt(settings.value("Settings", "DepartmentSize").value_or("2"));
  // "4" stays 4, while "5" and "0" both become 2.
  store.departmentSize = size >= 1 && size <= 4 ? size : 2;
  return store;
}

int loadStore(StoreFileKeeper& keeper, const std::string& notSet, common::ProfileFile& settings,
              CStoreData& data, const std::function<void(const CScaleType&)>& unknownKind,
              std::vector<FileReadInPart>& readInPart) {
  const std::string settingsPath = keeper.files().path("VexoGui.ini");
  // A settings file that exists but cannot be loaded gives the same number as a missing one.
  if (!platform::fileExists(settingsPath) || !settings.load(settingsPath)) return 194;
  data.setStore(storeInfoOf(settings, notSet));
  std::vector<FileReadInPart> readOnly;  // subdrivs.cfg and the types, never written
  // The list only holds the calls; nothing is read until the loop below runs them, in this order.
  const std::pair<int, std::function<int()>> steps[] = {
      {111, [&] { return keeper.load(DataFile::Departments, data); }},
      {112, [&] { return keeper.load(DataFile::Scales, data); }},
      {118, [&] { return keeper.load(DataFile::ReceiptTexts, data); }},
      {113, [&] { return keeper.load(DataFile::PluPresets, data); }},
      {117, [&] { return keeper.files().loadSubDrivers(data, settings, unknownKind, &readOnly); }},
      {210, [&] { return keeper.load(DataFile::Clerks, data); }},
      {218, [&] { return keeper.load(DataFile::NewsLines, data); }},
  };
  for (const auto& [failure, load] : steps) {
    // Leaves `readInPart` untouched and keeps in `data` what earlier steps added.
    if (load() != StoreFiles::kLoaded) return failure;
  }
  readInPart = keeper.readInPart();
  readInPart.insert(readInPart.end(), readOnly.begin(), readOnly.end());
  // Has to wait until the scales are loaded, as it works on their department lists.
  if (data.store().combi == 0) data.reduceToOwnDepartments();
  return 0;
}

}  // namespace configurator
