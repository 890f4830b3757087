#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/profile_file.h"
#include "configurator/data/record_file_content.h"
#include "configurator/data/store_data.h"

namespace configurator {

/// The data files the configuration program keeps, in the order a save
/// writes them.
enum class DataFile { Departments, Scales, PluPresets, ReceiptTexts, Clerks, NewsLines };
inline constexpr DataFile kDataFiles[] = {DataFile::Departments, DataFile::Scales,
                                          DataFile::PluPresets,  DataFile::ReceiptTexts,
                                          DataFile::Clerks,      DataFile::NewsLines};

/// A file that could be read only up to a line.
struct FileReadInPart {
  std::string name;
  std::int32_t line = 0;
};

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
/// which is no failure (RecordFileContent). Numbers that are not numbers
/// read as 0. Writing the files back is StoreFileKeeper's.
class StoreFiles {
 public:
  static constexpr int kLoaded = 0;
  static constexpr int kTooFewFields = 3;
  static constexpr int kTypesMissing = 4;  ///< a sub-driver's types.dat cannot be read

  using Fields = std::vector<std::string>;
  using RecordKey = std::pair<int, int>;

  explicit StoreFiles(std::string programDirectory) : directory_(std::move(programDirectory)) {}

  static const char* nameOf(DataFile file);
  /// Adds the records of `content`, the file as read, to `data`.
  static int load(DataFile file, const RecordFileContent& content, CStoreData& data);
  /// Forgets every record `data` holds of `file`.
  static void clear(DataFile file, CStoreData& data);
  /// The records `data` holds of `file`, in its order, as the file holds
  /// them: the fields the program knows.
  static std::vector<Fields> recordsOf(DataFile file, const CStoreData& data);
  /// How many leading fields of a record the program knows; a record keeps
  /// the fields after them as they are. 0: it knows them all.
  static std::size_t knownFields(DataFile file);
  /// What tells the records of `file` apart (scale and PLU, scale and line,
  /// or a number and 0).
  static RecordKey keyOf(DataFile file, const Fields& fields);
  /// True for the files kept in ascending order of their number.
  static bool sortedByKey(DataFile file);
  /// A record of `file` as the program would write it after reading it;
  /// nothing when the program would not take it (too few fields, a number
  /// out of range, an empty name).
  static std::optional<Fields> asWritten(DataFile file, const Fields& fields);

  /// Reads the file and adds its records to `data`; a file read only in
  /// part is added to `readInPart` when one is given.
  int load(DataFile file, CStoreData& data,
           std::vector<FileReadInPart>* readInPart = nullptr) const;
  int loadDepartments(CStoreData& data) const { return load(DataFile::Departments, data); }
  int loadScales(CStoreData& data) const { return load(DataFile::Scales, data); }
  int loadReceiptTexts(CStoreData& data) const { return load(DataFile::ReceiptTexts, data); }
  int loadPluPresets(CStoreData& data) const { return load(DataFile::PluPresets, data); }
  int loadClerks(CStoreData& data) const { return load(DataFile::Clerks, data); }
  int loadNewsLines(CStoreData& data) const { return load(DataFile::NewsLines, data); }
  /// Reads subdrivs.cfg and each sub-driver's scale types. The connection
  /// kind of a sub-driver's types is its program's key in section
  /// "scaletype" of `settings`: "com" serial, "eth" network (any case);
  /// `unknownKind` hears of each type added without a known kind.
  int loadSubDrivers(CStoreData& data, const common::ProfileFile& settings,
                     const std::function<void(const CScaleType&)>& unknownKind,
                     std::vector<FileReadInPart>* readInPart = nullptr) const;

  std::string path(const std::string& name) const { return directory_ + name; }
  std::string path(DataFile file) const { return directory_ + nameOf(file); }

 private:
  std::string directory_;
};

}  // namespace configurator
