#pragma once

#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/instance_guard.h"
#include "engine/base/record_set.h"
#include "engine/base/run_status.h"
#include "engine/run/command_line.h"
#include "engine/run/plug_in_manager.h"
#include "engine/run/progress_writer.h"
#include "engine/run/run_journal.h"
#include "engine/store/configuration_manager.h"
#include "engine/store/plu_preset_db.h"

namespace engine {

/// The engine's guard port and answer; a second engine that finds the port
/// answered does not run.
constexpr int kEngineGuardPort = 3492;
constexpr const char* kEngineGuardAnswer = "IFACE";
/// While this file exists in the current folder, engines neither check nor listen.
constexpr const char* kNoLockCheckMarker = "_vexo_no_lock_check.txt";

/// The engine's one process-wide object: it runs the fixed sequence of a
/// run and owns what lives for the whole run. Destroying it stops the
/// progress writer and the guard listener.
class EngineApp {
 public:
  EngineApp() = default;
  EngineApp(const EngineApp&) = delete;
  EngineApp& operator=(const EngineApp&) = delete;

  /// Runs the engine on its command line (the first argument is the program
  /// path) and returns the exit code: 0 done, 1 another engine runs, 2
  /// invalid command line, 3 log file not creatable, 4 a user-kind status
  /// was recorded, 5 only a system-kind status (SMEM, SNOS, SOTH) was.
  int run(const std::vector<std::string>& arguments);

  const common::IniSettings& settings() const { return settings_; }
  const EngineOptions& options() const { return options_; }

 private:
  /// The run sequence; 0 when it ran or stopped at a start-up step, else 1 to 3.
  int runSequence(const std::vector<std::string>& arguments);
  bool anotherEngineRunning();
  bool startProgressWriter();
  bool loadPlugIns();
  bool loadConfiguration();
  bool readSettings();
  bool processInput();
  /// Status UC4 naming `file`, then `debugText`; false.
  bool reportStoreFileUnusable(const std::string& file, const char* debugText);
  /// Status UD16 naming the PLU preset database.
  void reportPresetsNotWritten();
  /// Adds the run to the store's delivery journal; false after the status
  /// UD16 naming the journal when it could not.
  bool addRunToJournal(int exitCode);
  /// The journal's limits from "vexo.ini" ([JOURNAL] DAYS and KILOBYTES).
  common::JournalLimits journalLimits() const;
  void deleteOutputFile();

  common::IniSettings settings_;
  RecordSet records_;
  ConfigurationManager configuration_;
  PluPresetDb presets_;
  EngineOptions options_;
  PlugInManager plugIns_;
  RunJournal journal_;
  bool journalDue_ = false;  // set once the run stands in a store
  std::string startTime_;
  ProgressWriter progressWriter_;
  common::GuardClient guardClient_{kEngineGuardPort};
  common::GuardListener guardListener_{kEngineGuardPort, kEngineGuardAnswer};
};

}  // namespace engine
