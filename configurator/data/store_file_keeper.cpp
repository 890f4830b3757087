#include "configurator/data/store_file_keeper.h"

#include "configurator/data/record_merge.h"
#include "platform/file_replacement.h"

namespace configurator {

int StoreFileKeeper::load(DataFile file, CStoreData& data) {
  Kept& held = kept(file);
  held.content = readRecordFileContent(files_.path(file));
  int result = StoreFiles::load(file, held.content, data);
  held.asRead = StoreFiles::recordsOf(file, data);
  return result;
}

std::vector<FileReadInPart> StoreFileKeeper::readInPart() const {
  std::vector<FileReadInPart> found;
  for (DataFile file : kDataFiles) {
    const RecordFileContent& content = kept_[static_cast<std::size_t>(file)].content;
    if (!content.readToItsEnd()) found.push_back({StoreFiles::nameOf(file), content.stopLine});
  }
  return found;
}

bool StoreFileKeeper::take(DataFile file, RecordFileContent content, CStoreData& data) {
  CStoreData fresh;
  if (StoreFiles::load(file, content, fresh) != StoreFiles::kLoaded) return false;
  StoreFiles::clear(file, data);
  StoreFiles::load(file, content, data);
  Kept& held = kept(file);
  held.content = std::move(content);
  held.asRead = StoreFiles::recordsOf(file, data);
  // One department a scale is the store's rule while "combi" is 0.
  if (file == DataFile::Scales && data.store().combi == 0) data.reduceToOwnDepartments();
  return true;
}

StoreFileKeeper::SaveResult StoreFileKeeper::saveAll(CStoreData& data, const Questions& questions) {
  SaveResult result;
  for (DataFile file : kDataFiles) {
    if (!save(file, data, questions, result)) {
      result.written = false;
      result.failedPath = files_.path(file);
      break;
    }
  }
  return result;
}

bool StoreFileKeeper::save(DataFile file, CStoreData& data, const Questions& questions,
                           SaveResult& result) {
  Kept& held = kept(file);
  RecordMerge merge(file, held.asRead, StoreFiles::recordsOf(file, data));
  if (merge.unchanged()) return true;
  const std::string name = StoreFiles::nameOf(file);
  RecordFileContent now = readRecordFileContent(files_.path(file));
  bool changedOnDisk = now.exists != held.content.exists || now.bytes != held.content.bytes;
  const RecordFileContent& theirs = changedOnDisk ? now : held.content;
  if (!theirs.readToItsEnd() && !questions.writeReadInPart(name, theirs.stopLine)) return true;
  bool mineWins = !merge.clashesWith(theirs.lines) || questions.overwriteOthers(name);
  RecordFileContent written;
  written.exists = true;
  written.lines = merge.applyTo(theirs.lines, mineWins);
  written.bytes = written.text();
  platform::FileReplacement replacement;
  if (!replacement.begin(files_.path(file)) || !replacement.write(written.bytes) ||
      !replacement.commit()) {
    return false;
  }
  std::vector<StoreFiles::Fields> mine = StoreFiles::recordsOf(file, data);
  take(file, std::move(written), data);
  result.dataReread |= StoreFiles::recordsOf(file, data) != mine;
  return true;
}

bool StoreFileKeeper::reread(DataFile file, CStoreData& data) {
  Kept& held = kept(file);
  if (!RecordMerge(file, held.asRead, StoreFiles::recordsOf(file, data)).unchanged()) {
    return false;
  }
  RecordFileContent now = readRecordFileContent(files_.path(file));
  if (now.exists == held.content.exists && now.bytes == held.content.bytes) return false;
  std::vector<StoreFiles::Fields> before = StoreFiles::recordsOf(file, data);
  if (!take(file, std::move(now), data)) return false;
  return StoreFiles::recordsOf(file, data) != before;
}

}  // namespace configurator
