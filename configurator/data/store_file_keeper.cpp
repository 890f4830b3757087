#include "configurator/data/store_file_keeper.h"

#include <algorithm>
#include <optional>

#include "platform/file_replacement.h"

namespace configurator {

// The answers given while one file is saved, each beside what it was
// about, so that an answer counts only for the file as the person saw it.
struct StoreFileKeeper::Answers {
  std::optional<std::string> readInPartBytes;  // the file's bytes when asked
  bool writeReadInPart = false;
  std::optional<RecordMerge::Clashes> clashesAsked;
  OtherChange how = OtherChange::Changed;
  bool overwriteOthers = false;
};

namespace {

bool holdsRecords(const RecordFileContent& content) {
  return std::any_of(content.lines.begin(), content.lines.end(),
                     [](const RecordFileLine& line) { return line.record; });
}

StoreFileKeeper::OtherChange otherChangeOf(const RecordFileContent& before,
                                           const RecordFileContent& now) {
  if (before.exists && !now.exists) return StoreFileKeeper::OtherChange::Removed;
  if (holdsRecords(before) && now.readToItsEnd() && !holdsRecords(now)) {
    return StoreFileKeeper::OtherChange::Emptied;
  }
  return StoreFileKeeper::OtherChange::Changed;
}

// True when every clash of `now` is one of `asked`, with the same record.
bool covers(const RecordMerge::Clashes& asked, const RecordMerge::Clashes& now) {
  return std::all_of(now.begin(), now.end(), [&](const auto& clash) {
    auto at = asked.find(clash.first);
    return at != asked.end() && at->second == clash.second;
  });
}

}  // namespace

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
  RecordMerge merge(file, kept(file).asRead, StoreFiles::recordsOf(file, data));
  if (merge.unchanged()) return true;
  // A question may stay open for minutes, while the engine or someone at
  // the file goes on writing it: each answer is weighed against the file
  // as it is once the answer comes.
  Answers answers;
  RecordFileContent theirs;
  Verdict verdict = Verdict::ReadAgain;
  while (verdict == Verdict::ReadAgain) {
    theirs = readRecordFileContent(files_.path(file));
    verdict = weigh(file, merge, theirs, questions, answers);
  }
  if (verdict == Verdict::KeepTheFile) return true;
  return write(file, theirs, merge.applyTo(theirs.lines, verdict == Verdict::WriteMine), data,
               result);
}

StoreFileKeeper::Verdict StoreFileKeeper::weigh(DataFile file, const RecordMerge& merge,
                                                const RecordFileContent& theirs,
                                                const Questions& questions, Answers& answers) {
  const std::string name = StoreFiles::nameOf(file);
  if (!theirs.readToItsEnd()) {
    // What writing drops is the file's own: any change to it asks anew.
    if (answers.readInPartBytes != theirs.bytes) {
      bool again = answers.readInPartBytes.has_value();
      answers.writeReadInPart = questions.writeReadInPart(name, theirs.stopLine, again);
      answers.readInPartBytes = theirs.bytes;
      return Verdict::ReadAgain;
    }
    if (!answers.writeReadInPart) return Verdict::KeepTheFile;
  }
  RecordMerge::Clashes clashes = merge.clashesWith(theirs.lines);
  if (clashes.empty()) return Verdict::WriteMine;
  OtherChange how = otherChangeOf(kept(file).content, theirs);
  // An answer is about the records it named: one of them changed again, or
  // another clashing, is a question of its own.
  if (!answers.clashesAsked || answers.how != how || !covers(*answers.clashesAsked, clashes)) {
    bool again = answers.clashesAsked.has_value();
    answers.overwriteOthers = questions.overwriteOthers(name, how, again);
    answers.clashesAsked = std::move(clashes);
    answers.how = how;
    return Verdict::ReadAgain;
  }
  return answers.overwriteOthers ? Verdict::WriteMine : Verdict::WriteTheirs;
}

bool StoreFileKeeper::write(DataFile file, const RecordFileContent& theirs,
                            std::vector<RecordFileLine> lines, CStoreData& data,
                            SaveResult& result) {
  RecordFileContent written;
  // A file another program removed is not made again to hold nothing.
  if (theirs.exists || !lines.empty()) {
    written.exists = true;
    written.lines = std::move(lines);
    written.bytes = written.text();
    platform::FileReplacement replacement;
    if (!replacement.begin(files_.path(file)) || !replacement.write(written.bytes) ||
        !replacement.commit()) {
      return false;
    }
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
