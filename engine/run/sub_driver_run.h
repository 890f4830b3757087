#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/record_set.h"
#include "engine/run/plug_in_manager.h"
#include "engine/run/run_journal.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"

namespace engine {

/// What a sub-driver run needs to know of the engine run.
struct SubDriverRunSettings {
  std::string programDirectory;
  std::string callerMode;
  std::string outputFile;         ///< the engine's output file, to which answers are appended
  RunJournal* journal = nullptr;  ///< told what became of every line, when given
};

/// Hands the translated records to their sub-drivers: per sub-driver, in
/// the order of "subdrivs.cfg", the records are cut into batches; for each
/// batch the engine writes the input and configuration work files, runs
/// the pre plug-in, the sub-driver and the post plug-in, translates the
/// answers back into its output file and the log into status lines.
class SubDriverRun {
 public:
  SubDriverRun(ConfigurationManager& configuration, PluPresetDb& presets, PlugInManager& plugIns,
               SubDriverRunSettings settings)
      : configuration_(configuration),
        presets_(presets),
        plugIns_(plugIns),
        settings_(std::move(settings)) {}
  virtual ~SubDriverRun() = default;
  SubDriverRun(const SubDriverRun&) = delete;
  SubDriverRun& operator=(const SubDriverRun&) = delete;

  /// Runs every configured sub-driver that has records; records left over
  /// (no such sub-driver, or skipped after a break) get a US2 status line each.
  /// Takes the records: `records` is empty afterwards.
  void runAll(RecordSet& records);
  /// Runs one sub-driver over its records, batch by batch; false when it
  /// stopped early (break, a work file that cannot be written).
  bool runOne(const std::string& tag, RecordSet& records);

  /// The name of a batch's work files: "i", "c", "o" or "l", then
  /// "_<tag>_<batch>.txt".
  static std::string workFileName(char kind, const std::string& tag, int batch);

 protected:
  /// Prepares the sub-driver's run: removes its old work files.
  virtual void startSubDriver(const std::string& folder, const std::string& tag);
  /// Sends one batch and takes its answers; false when the run of the
  /// sub-driver must stop.
  virtual bool runBatch(const std::string& tag, int number, RecordSet& batch);

  ConfigurationManager& configuration_;

 private:
  struct WorkFiles {
    std::string input, configuration, output, log;
  };
  // `driverOf` gives the index into the configured sub-drivers of every
  // record of the run, in order (their count for a record of none).
  void reportLeftOver(const std::vector<std::size_t>& driverOf, const std::vector<bool>& handled,
                      const RecordSet& records);
  /// Tells the journal that `records` were not handed to the sub-driver.
  void journalNotHanded(const RecordSet& records, const char* reason) const;
  /// What the batch's log says of each line; a line it says nothing of is
  /// NotKnown, Delivered until the batch's status lines say otherwise.
  static BatchOutcomes outcomesOf(const RecordSet& batch, const std::string& logFile,
                                  bool finished);
  /// Tells the journal what became of a batch a break ended.
  void journalStopped(const std::string& tag, const RecordSet& batch, const std::string& logFile,
                      bool finished) const;
  static WorkFiles workFilesOf(const std::string& folder, const std::string& tag, int batch);
  // Runs the sub-driver of a batch: why it did not finish its batch (a
  // signal ended it, or it overran its time and was stopped), or nothing
  // when it ended by itself (or did not start).
  std::string runSubDriver(SubDriver& entry, const WorkFiles& files);
  static void reportUnfinished(const std::string& tag, const std::string& logFile,
                               const std::string& why);
  bool appendAnswers(const std::vector<std::string_view>& answers);

  PluPresetDb& presets_;
  PlugInManager& plugIns_;
  SubDriverRunSettings settings_;
};

}  // namespace engine
