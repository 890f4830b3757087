/*
 * Moves the configuration between CStoreData and quoted record files. The loaders share
 * readRecords, which checks the field count and hands each accepted record to a lambda that
 * converts it and adds it to the data. Saving goes the other way: saveAll turns the data into
 * lists of text fields, and save formats one list and replaces one file. Field order is the
 * contract between the two directions, so a change in a loader needs the same change in saveAll.
 */
#include "configurator/store_files.h"

#include <cctype>

#include "common/record_file.h"
#include "common/text_file.h"
#include "common/text_util.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

using Fields = std::vector<std::string>;

int numberOf(const std::string& text) { return common::parseDecimalInt(text); }

// Reads every record of `path` into `take`, which is called only for
// records of at least `fewest` fields (and, with `exactly`, no more).
int readRecords(const std::string& path, std::size_t fewest, bool exactly,
                const std::function<void(const Fields&)>& take) {
  if (!platform::fileExists(path)) return StoreFiles::kLoaded;
  common::TextFile file;
  if (file.open(path, platform::OpenMode::ReadBinary) != common::TextFile::kOk) {
    return StoreFiles::kLoaded;  // read as empty, as a reading problem ends any file
  }
  Fields fields;
  while (common::RecordFile::readRecord(file, fields) == common::TextFile::kOk) {
    if (fields.size() < fewest || (exactly && fields.size() != fewest)) {
      // Records before the short one have already gone to take, so a failed load leaves them in
      // the data.
      return StoreFiles::kTooFewFields;
    }
    take(fields);
  }
  return StoreFiles::kLoaded;
}

// Splits at semicolons: "3;5" gives 3 and 5. An empty text still yields one entry, 0, not an empty
// list.
std::vector<int> departmentsOf(const std::string& text) {
  std::vector<int> departments;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(';', start);
    // For the last piece end is npos, so the count exceeds what is left and substr stops at the
    // end of the text.
    departments.push_back(numberOf(text.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return departments;
}

std::string joined(const std::vector<int>& numbers) {
  std::string text;
  // The separator goes in before each number but the first, so 3 and 5 become "3;5", the form
  // departmentsOf splits again.
  for (int number : numbers) text += (text.empty() ? "" : ";") + std::to_string(number);
  return text;
}

ConnectionKind kindOf(const std::string& word) {
  std::string lower;
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "com") return ConnectionKind::Serial;
  if (lower == "eth") return ConnectionKind::Network;
  return ConnectionKind::Unknown;
}

}  // namespace

int StoreFiles::loadDepartments(CStoreData& data) const {
  return readRecords(path("afd.cfg"), 2, false, [&](const Fields& f) {
    int number = numberOf(f[0]);
    // A number of 0 or below, which includes text that is no number, or an empty name drops the
    // record without failing the load.
    if (number > 0 && !f[1].empty()) data.addDepartment({number, f[1]});
  });
}

int StoreFiles::loadScales(CStoreData& data) const {
  return readRecords(path("config.cfg"), 9, false, [&](const Fields& f) {
    // The first nine fields are fixed and the rest become the connection parameters, so 11 fields
    // give two. The minimum of nine keeps f.begin() + 9 within the record.
    CScale scale{
        numberOf(f[0]), departmentsOf(f[1]), f[2], numberOf(f[3]), f[4],
        numberOf(f[5]), numberOf(f[6]),      f[7], f[8],           Fields(f.begin() + 9, f.end())};
    data.addScale(std::move(scale));
  });
}

int StoreFiles::loadReceiptTexts(CStoreData& data) const {
  return readRecords(path("headfoot.dat"), 5, false, [&](const Fields& f) {
    data.addReceiptText({numberOf(f[0]), {f[1], f[2], f[3]}, f[4]});
  });
}

int StoreFiles::loadPluPresets(CStoreData& data) const {
  return readRecords(path("plupresets.dat"), 5, true, [&](const Fields& f) {
    CPluPreset preset{numberOf(f[0]), numberOf(f[1]), f[2], std::nullopt, ""};
    // An empty key field means a preset without a key, and its key text is ignored. saveAll writes
    // both fields empty for such a preset, which keeps the exact count of five demanded here.
    if (!f[3].empty()) {
      preset.key = numberOf(f[3]);
      preset.keyText = f[4];
    }
    data.addPluPreset(std::move(preset));
  });
}

int StoreFiles::loadClerks(CStoreData& data) const {
  return readRecords(path("clerk.dat"), 2, false, [&](const Fields& f) {
    data.addClerk({numberOf(f[0]), f[1]});
  });
}

int StoreFiles::loadNewsLines(CStoreData& data) const {
  return readRecords(path("Newstrailer.dat"), 3, false, [&](const Fields& f) {
    data.addNewsLine({numberOf(f[0]), numberOf(f[1]), f[2]});
  });
}

int StoreFiles::loadSubDrivers(CStoreData& data, const common::ProfileFile& settings,
                               const std::function<void(const CScaleType&)>& unknownKind) const {
  // Collected in full before a types file is opened, so a short record in subdrivs.cfg adds no
  // scale types.
  std::vector<std::pair<std::string, std::string>> subDrivers;  // tag, program
  int result = readRecords(path("subdrivs.cfg"), 7, false,
                           [&](const Fields& f) { subDrivers.emplace_back(f[1], f[3]); });
  if (result != kLoaded) return result;
  for (const auto& subDriver : subDrivers) {
    const std::string& tag = subDriver.first;
    const std::string& program = subDriver.second;
    ConnectionKind kind = kindOf(settings.value("scaletype", program).value_or(""));
    std::string types = path("protocol/" + tag + "/config/types.dat");
    if (!platform::fileExists(types)) return kTypesMissing;
    int read = readRecords(types, 3, false, [&](const Fields& f) {
      CScaleType type{f[1], numberOf(f[2]), kind, tag};
      // Reported before the move below, after which the contents of type can no longer be relied
      // on.
      if (kind == ConnectionKind::Unknown) unknownKind(type);
      data.addScaleType(std::move(type));
    });
    if (read != kLoaded) return read;
  }
  return kLoaded;
}

bool StoreFiles::saveAll(const CStoreData& data, std::string* failedPath) const {
  // The records of all six files are built in memory before the first file is replaced.
  Records departments, scales, presets, receipts, clerks, news;
  for (const CDepartment& d : data.departments()) {
    departments.push_back({std::to_string(d.number), d.name});
  }
  for (const CScale& s : data.scales()) {
    Fields fields = {std::to_string(s.number),      joined(s.departments), s.typeName,
                     std::to_string(s.presetKeys),  s.presetMap,           std::to_string(s.master),
                     std::to_string(s.slaveNumber), s.subDriverTag,        s.name};
    fields.insert(fields.end(), s.parameters.begin(), s.parameters.end());
    scales.push_back(std::move(fields));
  }
  for (const CPluPreset& p : data.pluPresets()) {
    presets.push_back({std::to_string(p.scale), std::to_string(p.plu), p.pluName,
                       p.key ? std::to_string(*p.key) : "", p.key ? p.keyText : ""});
  }
  for (const CReceiptText& r : data.receiptTexts()) {
    receipts.push_back({std::to_string(r.scale), r.header[0], r.header[1], r.header[2], r.footer});
  }
  for (const CClerk& c : data.clerks()) clerks.push_back({std::to_string(c.number), c.name});
  for (const CNewsLine& n : data.newsLines()) {
    if (!n.text.empty()) news.push_back({std::to_string(n.scale), std::to_string(n.line), n.text});
  }
  return save("afd.cfg", departments, failedPath) && save("config.cfg", scales, failedPath) &&
         save("plupresets.dat", presets, failedPath) &&
         save("headfoot.dat", receipts, failedPath) && save("clerk.dat", clerks, failedPath) &&
         save("Newstrailer.dat", news, failedPath);
}

bool StoreFiles::save(const std::string& name, const Records& records,
                      std::string* failedPath) const {
  std::string bytes;
  for (const Fields& fields : records) {
    bytes += common::RecordFile::formatRecord(fields);
    // Relies on formatRecord ending the record with its line feed: the carriage return goes in
    // before the last byte.
    bytes.insert(bytes.size() - 1, 1, '\r');  // the files are CR LF text
  }
  // path() adds no separator, so the program directory must already end with one.
  const std::string target = path(name);
  platform::FileReplacement file;
  bool written = file.begin(target) && file.write(bytes) && file.commit();
  if (!written && failedPath != nullptr) *failedPath = target;
  return written;
}

}  // namespace configurator
