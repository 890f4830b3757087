/*
 * Turns records of the store's data files into entries of a CStoreData and back into fields.
 * Loading reads a file, notes whether reading stopped early, then hands the content to the static
 * load, which passes records through takeRecords to the matching add call. recordsOf goes the
 * other way in the same field order, and asWritten chains the two on a scratch store. Loading only
 * adds, so old entries stay in the data unless clear is called first. Scale types go through
 * loadSubDrivers, which combines a table, the settings and one list per sub-driver.
 */
#include "configurator/data/store_files.h"

#include <cctype>
#include <climits>

#include "common/text_util.h"
#include "platform/file_system.h"

namespace configurator {

namespace {

using Fields = StoreFiles::Fields;

int numberOf(const std::string& text) { return common::parseDecimalInt(text); }

// Hands every record of `content` to `take`, which is called only for
// records of at least `fewest` fields (and, with `exactly`, no more).
int takeRecords(const RecordFileContent& content, std::size_t fewest, bool exactly,
                const std::function<void(const Fields&)>& take) {
  // Records go to `take` as they are met, so when a short one ends the loop, those before it have
  // already been added and stay.
  for (const RecordFileLine& line : content.lines) {
    if (!line.record) continue;
    // With `fewest` 5 and `exactly` set, 4 and 6 fields both end the load; without `exactly`, 6
    // pass. This check is what lets the callers index up to `fewest` - 1 unchecked.
    if (line.fields.size() < fewest || (exactly && line.fields.size() != fewest)) {
      return StoreFiles::kTooFewFields;
    }
    take(line.fields);
  }
  return StoreFiles::kLoaded;
}

// "2;5" gives {2, 5}. The loop pushes before it tests for the end, so even an empty text gives one
// element and the result is never empty.
std::vector<int> departmentsOf(const std::string& text) {
  std::vector<int> departments;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(';', start);
    // For the last number `end` is npos; the length is then larger than what remains, and substr
    // cuts it to the rest of the text.
    departments.push_back(numberOf(text.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return departments;
}

// The reverse of departmentsOf. An empty `text` marks the first number, which works because
// to_string never returns an empty string.
std::string joined(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : ";") + std::to_string(number);
  return text;
}

ConnectionKind kindOf(const std::string& word) {
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the cast.
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "com") return ConnectionKind::Serial;
  if (lower == "eth") return ConnectionKind::Network;
  return ConnectionKind::Unknown;
}

void noteReadInPart(const std::string& name, const RecordFileContent& content,
                    std::vector<FileReadInPart>* readInPart) {
  if (readInPart != nullptr && !content.readToItsEnd()) {
    readInPart->push_back({name, content.stopLine});
  }
}

}  // namespace

// The same name serves to build the path and to report a file read in part.
const char* StoreFiles::nameOf(DataFile file) {
  switch (file) {
    case DataFile::Departments:
      return "afd.cfg";
    case DataFile::Scales:
      return "config.cfg";
    case DataFile::PluPresets:
      return "plupresets.dat";
    case DataFile::ReceiptTexts:
      return "headfoot.dat";
    case DataFile::Clerks:
      return "clerk.dat";
    case DataFile::NewsLines:
      return "Newstrailer.dat";
  }
  return "";
}

int StoreFiles::load(DataFile file, const RecordFileContent& content, CStoreData& data) {
  switch (file) {
    case DataFile::Departments:
      return takeRecords(content, 2, false, [&](const Fields& f) {
        int number = numberOf(f[0]);
        // A department without a positive number or without a name is passed over and the load
        // goes on; only a missing field makes it fail.
        if (number > 0 && !f[1].empty()) data.addDepartment({number, f[1]});
      });
    case DataFile::Scales:
      return takeRecords(content, 9, false, [&](const Fields& f) {
        // The first nine fields have fixed places and whatever follows becomes the parameters. A
        // record of exactly nine fields gives an empty list, since begin() + 9 is then end().
        data.addScale({numberOf(f[0]), departmentsOf(f[1]), f[2], numberOf(f[3]), f[4],
                       numberOf(f[5]), numberOf(f[6]), f[7], f[8], Fields(f.begin() + 9, f.end())});
      });
    case DataFile::PluPresets:
      return takeRecords(content, 5, true, [&](const Fields& f) {
        CPluPreset preset{numberOf(f[0]), numberOf(f[1]), f[2], std::nullopt, ""};
        // An empty fourth field means the preset has no key, which is kept apart from key 0. Its
        // key text is then ignored, even if the record has one.
        if (!f[3].empty()) {
          preset.key = numberOf(f[3]);
          preset.keyText = f[4];
        }
        data.addPluPreset(std::move(preset));
      });
    case DataFile::ReceiptTexts:
      return takeRecords(content, 5, false, [&](const Fields& f) {
        data.addReceiptText({numberOf(f[0]), {f[1], f[2], f[3]}, f[4]});
      });
    case DataFile::Clerks:
      return takeRecords(content, 2, false, [&](const Fields& f) {
        data.addClerk({numberOf(f[0]), f[1]});
      });
    case DataFile::NewsLines:
      return takeRecords(content, 3, false, [&](const Fields& f) {
        data.addNewsLine({numberOf(f[0]), numberOf(f[1]), f[2]});
      });
  }
  return kLoaded;
}

void StoreFiles::clear(DataFile file, CStoreData& data) {
  switch (file) {
    case DataFile::Departments:
      data.clearDepartments();
      break;
    case DataFile::Scales:
      data.clearScales();
      break;
    case DataFile::PluPresets:
      data.clearPluPresets();
      break;
    case DataFile::ReceiptTexts:
      data.clearReceiptTexts();
      break;
    case DataFile::Clerks:
      data.clearClerks();
      break;
    case DataFile::NewsLines:
      data.clearNewsLines();
      break;
  }
}

// The field order must match what load expects, place by place, or asWritten and a later reading
// would mix up the values.
std::vector<Fields> StoreFiles::recordsOf(DataFile file, const CStoreData& data) {
  std::vector<Fields> records;
  switch (file) {
    case DataFile::Departments:
      for (const CDepartment& d : data.departments()) {
        records.push_back({std::to_string(d.number), d.name});
      }
      break;
    case DataFile::Scales:
      for (const CScale& s : data.scales()) {
        Fields fields = {
            std::to_string(s.number),      joined(s.departments), s.typeName,
            std::to_string(s.presetKeys),  s.presetMap,           std::to_string(s.master),
            std::to_string(s.slaveNumber), s.subDriverTag,        s.name};
        // The parameters go back behind the ninth field, where load took them from.
        fields.insert(fields.end(), s.parameters.begin(), s.parameters.end());
        records.push_back(std::move(fields));
      }
      break;
    case DataFile::PluPresets:
      for (const CPluPreset& p : data.pluPresets()) {
        records.push_back({std::to_string(p.scale), std::to_string(p.plu), p.pluName,
                           p.key ? std::to_string(*p.key) : "", p.key ? p.keyText : ""});
      }
      break;
    case DataFile::ReceiptTexts:
      for (const CReceiptText& r : data.receiptTexts()) {
        records.push_back(
            {std::to_string(r.scale), r.header[0], r.header[1], r.header[2], r.footer});
      }
      break;
    case DataFile::Clerks:
      for (const CClerk& c : data.clerks()) records.push_back({std::to_string(c.number), c.name});
      break;
    case DataFile::NewsLines:
      for (const CNewsLine& n : data.newsLines()) {
        // The data can hold a news line with an empty text; it gets no record, so asWritten
        // returns nothing for one.
        if (!n.text.empty()) {
          records.push_back({std::to_string(n.scale), std::to_string(n.line), n.text});
        }
      }
      break;
  }
  return records;
}

std::size_t StoreFiles::knownFields(DataFile file) {
  switch (file) {
    case DataFile::Departments:
    case DataFile::Clerks:
      return 2;
    case DataFile::NewsLines:
      return 3;
    case DataFile::ReceiptTexts:
      return 5;
    case DataFile::Scales:      // the connection parameters take every field after the ninth
    case DataFile::PluPresets:  // exactly five fields
      return 0;
  }
  return 0;
}

// PLU preset {"11", "1001", ...} gives {11, 1001}; department {"5", "Fresh"} gives {5, 0}. A
// missing field counts as INT_MIN, so such a record still gets a key and sorts to the front.
StoreFiles::RecordKey StoreFiles::keyOf(DataFile file, const Fields& fields) {
  if (fields.empty()) return {INT_MIN, INT_MIN};
  bool pair = file == DataFile::PluPresets || file == DataFile::NewsLines;
  if (!pair) return {numberOf(fields[0]), 0};
  return {numberOf(fields[0]), fields.size() > 1 ? numberOf(fields[1]) : INT_MIN};
}

bool StoreFiles::sortedByKey(DataFile file) {
  return file == DataFile::Departments || file == DataFile::Scales || file == DataFile::Clerks;
}

// Loads the one record into an empty store and reads it back, so load and recordsOf alone decide
// what is kept. Department {"5", "Fresh", "x"} comes back as {"5", "Fresh"}.
std::optional<Fields> StoreFiles::asWritten(DataFile file, const Fields& fields) {
  RecordFileContent one;
  // The flag marks the line as a record; without it takeRecords would skip the line.
  one.lines.push_back({"", fields, true});
  CStoreData data;
  if (load(file, one, data) != kLoaded) return std::nullopt;
  std::vector<Fields> records = recordsOf(file, data);
  // A load can succeed and still keep nothing, as with a department without a name, so the result
  // code alone is not enough.
  if (records.size() != 1) return std::nullopt;
  return std::move(records.front());
}

int StoreFiles::load(DataFile file, CStoreData& data,
                     std::vector<FileReadInPart>* readInPart) const {
  RecordFileContent content = readRecordFileContent(path(file));
  // Noted before the records are taken, so a file read in part is reported even when the load then
  // fails.
  noteReadInPart(nameOf(file), content, readInPart);
  return load(file, content, data);
}

// Stops at the first sub-driver that fails; scale types added for the ones before it stay in
// `data`.
int StoreFiles::loadSubDrivers(CStoreData& data, const common::ProfileFile& settings,
                               const std::function<void(const CScaleType&)>& unknownKind,
                               std::vector<FileReadInPart>* readInPart) const {
  std::vector<std::pair<std::string, std::string>> subDrivers;  // tag, program
  RecordFileContent table = readRecordFileContent(path("subdrivs.cfg"));
  noteReadInPart("subdrivs.cfg", table, readInPart);
  // The whole table is checked before any types are read, so a short record in it fails the load
  // with no scale type added.
  int result =
      takeRecords(table, 7, false, [&](const Fields& f) { subDrivers.emplace_back(f[1], f[3]); });
  if (result != kLoaded) return result;
  for (const auto& subDriver : subDrivers) {
    // Named, not bound: a lambda below takes the tag.
    const std::string& tag = subDriver.first;
    const std::string& program = subDriver.second;
    // A program without a key in the section gives an empty word and so ConnectionKind::Unknown,
    // which does not fail the load.
    ConnectionKind kind = kindOf(settings.value("scaletype", program).value_or(""));
    // The tag names the folder: "net" leads to protocol/net/config/types.dat.
    std::string name = "protocol/" + tag + "/config/types.dat";
    // A scale type list that cannot be read is no empty list: the scales
    // of the sub-driver would lose their types.
    RecordFileContent types = readRecordFileContent(path(name));
    if (!types.exists || !types.readable) return kTypesMissing;
    noteReadInPart(name, types, readInPart);
    int read = takeRecords(types, 3, false, [&](const Fields& f) {
      CScaleType type{f[1], numberOf(f[2]), kind, tag};
      // Called before the type is moved into the store, while it is still whole. `unknownKind`
      // must hold a function here, since calling an empty std::function throws.
      if (kind == ConnectionKind::Unknown) unknownKind(type);
      data.addScaleType(std::move(type));
    });
    if (read != kLoaded) return read;
  }
  return kLoaded;
}

}  // namespace configurator
