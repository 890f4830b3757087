#pragma once

#include <string>
#include <vector>

#include "engine/base/record_set.h"
#include "engine/run/plug_in_manager.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"

namespace engine {

/// What a sub-driver run needs to know of the engine run.
struct SubDriverRunSettings {
  std::string programDirectory;
  std::string callerMode;
  std::string outputFile;  ///< the engine's output file, to which answers are appended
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

  /// Runs every configured sub-driver that has records; records left over
  /// (no such sub-driver, or skipped after a break) get a US2 status line each.
  /// Takes the records: `records` is empty afterwards.
  void runAll(RecordSet& records);
  /// Runs one sub-driver over its records, batch by batch; false when it
  /// stopped early (break, a work file that cannot be written).
  bool runOne(const std::string& tag, RecordSet& records);

 private:
  struct WorkFiles {
    std::string input, configuration, output, log;
  };
  // `own` holds the records of each sub-driver and, last, those of none;
  // `driverOf` the index into it of every record of the run, in order.
  static void reportLeftOver(const std::vector<std::size_t>& driverOf,
                             const std::vector<bool>& handled, const std::vector<RecordSet>& own);
  static WorkFiles workFilesOf(const std::string& folder, const std::string& tag, int batch);
  bool runBatch(const std::string& tag, int number, RecordSet& batch);
  void runSubDriver(SubDriver& entry, const WorkFiles& files);
  bool appendAnswers(const RecordSet& answers);

  ConfigurationManager& configuration_;
  PluPresetDb& presets_;
  PlugInManager& plugIns_;
  SubDriverRunSettings settings_;
};

}  // namespace engine
