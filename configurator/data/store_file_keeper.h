#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "configurator/data/record_file_content.h"
#include "configurator/data/record_merge.h"
#include "configurator/data/store_data.h"
#include "configurator/data/store_files.h"

namespace configurator {

/// The data files of a store as the configuration program read them, so
/// that no save undoes what another program wrote meanwhile or loses what
/// the program could not read:
///  - a file is written only when the user changed records it holds, and
///    then only those records change (RecordMerge): comments, fields after
///    the known ones and records the program does not take stay;
///  - a file that changed on disk since it was read (the engine rewrites
///    plupresets.dat on every run) is read again and the user's changes go
///    on top; where both changed the same record, a question decides;
///  - a file that could be read only in part is never written on its own:
///    writing it would drop what follows the stop, so a question decides,
///    its default answer keeping the file;
///  - an answer holds for the file as it was when asked: the file is read
///    again once the answer comes and the changes go on top of it as it is
///    then, so that nothing another program wrote while the question was
///    open is lost. Where it changed so that the question would be another
///    (a clash the person was not asked about, another stop line), the
///    question is asked again, about the file as it is now;
///  - a file removed by another program and left with nothing to write
///    stays removed;
///  - after a save the program holds each file it wrote as written, the
///    other program's records included.
class StoreFileKeeper {
 public:
  /// How the file another program changed stands beside the file as the
  /// program last read or wrote it.
  enum class OtherChange {
    Changed,  ///< it holds other records
    Emptied,  ///< it holds no record any more
    Removed,  ///< it is gone
  };

  /// What the person at the screen decides; true for writing. `again` is
  /// true when the person was asked the same about the file a moment ago
  /// and the file changed while that question was open.
  struct Questions {
    /// `file` could be read only up to `line`; write the user's changes,
    /// and so drop that line and every line after it?
    std::function<bool(const std::string& file, std::int32_t line, bool again)> writeReadInPart;
    /// Another program changed records of `file` that the user changed
    /// too, as `how` tells; write the user's?
    std::function<bool(const std::string& file, OtherChange how, bool again)> overwriteOthers;
  };

  struct SaveResult {
    bool written = true;      ///< false when a file could not be written
    std::string failedPath;   ///< the file that could not be written
    bool dataReread = false;  ///< the data now holds another program's changes
  };

  explicit StoreFileKeeper(std::string programDirectory) : files_(std::move(programDirectory)) {}

  /// Reads `file` and adds its records to `data`: StoreFiles::kLoaded or
  /// kTooFewFields.
  int load(DataFile file, CStoreData& data);
  /// The files read so far that could be read only in part.
  std::vector<FileReadInPart> readInPart() const;

  /// Writes every file whose records the user changed, in the order of
  /// kDataFiles, stopping at the first that cannot be written.
  SaveResult saveAll(CStoreData& data, const Questions& questions);
  /// Reads `file` anew into `data` (after the engine ran), unless the user
  /// changed records of it that are not written yet; true when the data
  /// changed.
  bool reread(DataFile file, CStoreData& data);

  const StoreFiles& files() const { return files_; }

 private:
  struct Kept {
    RecordFileContent content;               // the file as last read or written
    std::vector<StoreFiles::Fields> asRead;  // the records the data took from it
  };
  // What is to become of a file the user changed, as it is now.
  enum class Verdict { KeepTheFile, WriteTheirs, WriteMine, ReadAgain };
  struct Answers;

  Kept& kept(DataFile file) { return kept_[static_cast<std::size_t>(file)]; }
  // Takes `content` as `file`'s: the data's records of the file are
  // replaced by its records. False when they cannot be taken.
  bool take(DataFile file, RecordFileContent content, CStoreData& data);
  // Writes the user's changes to `file`; false when it cannot be written.
  bool save(DataFile file, CStoreData& data, const Questions& questions, SaveResult& result);
  // What becomes of `file`, now `theirs`, with `merge` on top: from the
  // answers given so far when they were about the file as it is, else
  // from a question, after which the file is to be read again.
  Verdict weigh(DataFile file, const RecordMerge& merge, const RecordFileContent& theirs,
                const Questions& questions, Answers& answers);
  // Writes `lines` over `theirs`, the file as it is, and takes them.
  bool write(DataFile file, const RecordFileContent& theirs, std::vector<RecordFileLine> lines,
             CStoreData& data, SaveResult& result);

  StoreFiles files_;
  std::array<Kept, std::size(kDataFiles)> kept_;
};

}  // namespace configurator
