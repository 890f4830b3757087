#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "configurator/store_data.h"

namespace configurator {

/// The data files of the configuration program, in its program directory,
/// all record files (every field written in double quotes, CR LF):
///
/// | file            | records                                                   |
/// |-----------------|-----------------------------------------------------------|
/// | afd.cfg         | department number, name                                   |
/// | config.cfg      | scale number, departments joined by ";", type, preset    |
/// |                 | keys, preset map, master, slave number, sub-driver tag,   |
/// |                 | name, then the connection parameters (read by the engine) |
/// | headfoot.dat    | scale number, header lines 1 to 3, footer                 |
/// | plupresets.dat  | scale, PLU, PLU name, key number or empty, key text       |
/// | clerk.dat       | clerk number, name                                        |
/// | Newstrailer.dat | scale number, line number, text (empty lines not kept)    |
/// | subdrivs.cfg    | read only: each sub-driver's tag and program name, whose  |
/// |                 | protocol/<tag>/config/types.dat lists its scale types     |
///
/// A missing file reads as empty. A record with too few fields stops the
/// load (kTooFewFields); a line that is no record ends the reading there,
/// which is no failure. Numbers that are not numbers read as 0.
class StoreFiles {
 public:
  static constexpr int kLoaded = 0;
  static constexpr int kTooFewFields = 3;
  static constexpr int kTypesMissing = 4;  ///< a sub-driver's types.dat cannot be read

  explicit StoreFiles(std::string programDirectory) : directory_(std::move(programDirectory)) {}

  int loadDepartments(CStoreData& data) const;
  int loadScales(CStoreData& data) const;
  int loadReceiptTexts(CStoreData& data) const;
  int loadPluPresets(CStoreData& data) const;
  int loadClerks(CStoreData& data) const;
  int loadNewsLines(CStoreData& data) const;
  /// Reads subdrivs.cfg and each sub-driver's scale types. The connection
  /// kind of a sub-driver's types is its program's key in section
  /// "scaletype" of `settings`: "com" serial, "eth" network (any case);
  /// `unknownKind` hears of each type added without a known kind.
  int loadSubDrivers(CStoreData& data, const common::ProfileFile& settings,
                     const std::function<void(const CScaleType&)>& unknownKind) const;

  /// Writes afd.cfg, config.cfg, plupresets.dat, headfoot.dat, clerk.dat
  /// and Newstrailer.dat in that order, stopping at the first that cannot
  /// be written (its path in `failedPath`). Each file is written whole
  /// under a temporary name beside it, then put in place of the old one:
  /// a save that stops half way leaves every file whole, old or new.
  bool saveAll(const CStoreData& data, std::string* failedPath = nullptr) const;

  std::string path(const std::string& name) const { return directory_ + name; }

 private:
  using Records = std::vector<std::vector<std::string>>;
  bool save(const std::string& name, const Records& records, std::string* failedPath) const;

  std::string directory_;
};

}  // namespace configurator
