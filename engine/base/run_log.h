#pragma once

#include <string>
#include <string_view>

#include "common/text_line.h"
#include "engine/base/run_status.h"
#include "platform/local_time.h"

namespace engine {

/// The engine's components, as named in debug lines.
enum class Component : int {
  KLV = 0,
  File,
  SourceProtocolManager,
  TargetProtocolManager,
  Processor,
  PreTranslator,
  Translator,
  Inspector,
  LogInterpreter,
  Protocol,
  HeaderProtocol,
  SourceProtocol,
  TargetProtocol,
  LogProtocol,
  ConfigurationProtocol,
  Rule,
  HeaderRule,
  SourceRule,
  TargetRule,
  LogRule,
  ConfigurationRule,
  Macro,
  Executor,
  Scale,
  DepartmentToScale,
  ConfigurationManager,
  PlugIn,
  PlugInManager,
  PluPreset,
  PluPresetDb,
  PresetMap,
  SubDriver,
};

/// "KLV", "FILE", ... for 0 to 31; "UNKNOWN" for any other number.
const char* componentName(int number);

/// "dd-mm-yyyy hh:mm:ss", e.g. 14-12-2003 08:05:09.
std::string formatTimestamp(const platform::LocalTime& time);

/// Hears what the run log is given, as it is given: every status line, and
/// every debug line whether debug is on or not, with the source line a
/// debug line names (nullptr when it names none). For a program that
/// collects what a run would report instead of writing it.
class RunLogListener {
 public:
  virtual ~RunLogListener() = default;
  virtual void statusLine(std::string_view text) = 0;
  virtual void debugLine(int component, std::string_view text,
                         const common::TextLineRef* source) = 0;
};

/// The run log: status lines always, timestamped debug lines when debug is
/// on. Every line is appended on its own (open, write, close) in text mode,
/// so a caller reading the log while the engine runs sees every line
/// written so far, and a worker thread may append beside the main thread.
/// The file name and the debug flag are set once at start-up, before other
/// threads run; lines written before the name is set go nowhere.
class RunLog {
 public:
  void setFileName(std::string name) { fileName_ = std::move(name); }
  const std::string& fileName() const { return fileName_; }
  /// Creates the file empty (or empties it). False when it cannot be created.
  bool create() const;
  void setDebug(bool on) { debug_ = on; }
  bool debug() const { return debug_; }

  /// Writes timestamp, " DBG: ", the component's name, " - " and `text`.
  /// True when written, or when debug is off (nothing is written then).
  bool writeDebugLine(int component, std::string_view text) const;
  /// As above, followed by " -> #", the line's number, "={", its text and "}".
  bool writeDebugLine(int component, std::string_view text, common::TextLineRef line) const;
  /// Writes a line of the debug form even when debug is off: for the one
  /// failure that ends a run without a status line.
  bool writeFailureLine(int component, std::string_view text) const;
  /// Writes the status line of `status`; true when written.
  bool writeStatusLine(const RunStatus& status) const;
  /// Gives every line to `listener` too (nullptr: to no one), which must
  /// outlive its use. Set by the main thread while no other thread logs.
  void setListener(RunLogListener* listener) { listener_ = listener; }
  RunLogListener* listener() const { return listener_; }

 private:
  bool appendLine(std::string line) const;
  std::string debugPrefix(int component) const;

  std::string fileName_;
  bool debug_ = false;
  RunLogListener* listener_ = nullptr;
};

/// The process-wide run log.
RunLog& runLog();

/// Debug lines of the process-wide run log.
inline bool debugLine(Component component, std::string_view text) {
  return runLog().writeDebugLine(static_cast<int>(component), text);
}
inline bool debugLine(Component component, std::string_view text, common::TextLineRef line) {
  return runLog().writeDebugLine(static_cast<int>(component), text, line);
}

/// Sends the text file routines' "open error -> {name}" lines to the run
/// log as debug lines of component "FILE".
void routeFileErrorsToRunLog();

/// Records `code` in the process-wide run status (whose values the reporter
/// has set) and writes the status line.
bool reportStatus(StatusCode code);
/// Names the file or item the status line is about in the run status, then
/// reports `code`: the one call for a status line that names something.
bool reportStatus(StatusCode code, std::string_view name);

}  // namespace engine
