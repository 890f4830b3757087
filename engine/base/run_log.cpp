/*
 * Turns debug texts and the run status into lines of one log file. The debug and status writers
 * first tell the listener, if there is one, then build the line and hand it to appendLine, which
 * alone adds the line end and appends to the file. The reporting functions work on the
 * process-wide log and status, so whatever a status line names must be stored before they are
 * called.
 */
#include "engine/base/run_log.h"

#include <cstdio>

#include "common/file_error_log.h"
#include "common/no_destructor.h"
#include "common/text_file.h"

namespace engine {

namespace {

// Indexed by the value of Component, so the order must match the enum: Executor is 22 and finds
// "EXECUTOR" here.
constexpr const char* kComponentNames[] = {
    "KLV",
    "FILE",
    "SOURCE PROTOCOL MANAGER",
    "TARGET PROTOCOL MANAGER",
    "PROCESSOR",
    "PRE-TRANSLATOR",
    "TRANSLATOR",
    "INSPECTOR",
    "LOG INTERPRETER",
    "PROTOCOL",
    "HEADER PROTOCOL",
    "SOURCE PROTOCOL",
    "TARGET PROTOCOL",
    "LOG PROTOCOL",
    "CONFIGURATION PROTOCOL",
    "RULE",
    "HEADER RULE",
    "SOURCE RULE",
    "TARGET RULE",
    "LOG RULE",
    "CONFIGURATION RULE",
    "MACRO",
    "EXECUTOR",
    "SCALE",
    "DEPARTMENT TO SCALE",
    "CONFIGURATION MANAGER",
    "PLUG-IN",
    "PLUG-IN MANAGER",
    "PLU PRESET",
    "PLU PRESET DB",
    "PRESET MAP",
    "SUB-DRIVER",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kComponentNames) == 32);

}  // namespace

const char* componentName(int number) {
  if (number < 0 || number >= static_cast<int>(std::size(kComponentNames))) return "UNKNOWN";
  return kComponentNames[number];
}

std::string formatTimestamp(const platform::LocalTime& time) {
  // A usual time needs 19 characters and the terminator; snprintf would cut a longer one instead
  // of writing past the end.
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", time.day, time.month, time.year,
                time.hour, time.minute, time.second);
  return text;
}

bool RunLog::create() const {
  common::TextFile file;
  if (file.open(fileName_, platform::OpenMode::WriteText) != common::TextFile::kOk) return false;
  file.close();
  return true;
}

std::string RunLog::debugPrefix(int component) const {
  std::string line = formatTimestamp(platform::localTimeNow());
  line += " DBG: ";
  line += componentName(component);
  line += " - ";
  return line;
}

bool RunLog::writeDebugLine(int component, std::string_view text) const {
  // Comes before the debug test so that the listener hears lines that are not written. It gets the
  // bare text, without timestamp or component name.
  if (listener_ != nullptr) listener_->debugLine(component, text, nullptr);
  if (!debug_) return true;
  std::string line = debugPrefix(component);
  line += text;
  return appendLine(std::move(line));
}

bool RunLog::writeDebugLine(int component, std::string_view text,
                            common::TextLineRef source) const {
  // The pointer is to this call's own parameter, so a listener must not keep it after returning.
  if (listener_ != nullptr) listener_->debugLine(component, text, &source);
  if (!debug_) return true;
  std::string line = debugPrefix(component);
  line += text;
  line += " -> #";
  line += std::to_string(source.number);
  line += "={";
  line += source.text;
  line += "}";
  return appendLine(std::move(line));
}

bool RunLog::writeFailureLine(int component, std::string_view text) const {
  std::string line = debugPrefix(component);
  line += text;
  return appendLine(std::move(line));
}

bool RunLog::writeStatusLine(const RunStatus& status) const {
  std::string line = status.text();
  if (listener_ != nullptr) listener_->statusLine(line);
  return appendLine(std::move(line));
}

bool RunLog::appendLine(std::string line) const {
  // Without a name the line is dropped before any attempt to open a file.
  if (fileName_.empty()) return false;
  line.push_back('\n');
  common::TextFile file;
  if (file.open(fileName_, platform::OpenMode::AppendText) != common::TextFile::kOk) return false;
  bool written = file.write(line) == common::TextFile::kOk;
  // Close stands first so that it runs even after a failed write; the line counts as written only
  // when both succeed.
  return file.close() == common::TextFile::kOk && written;
}

RunLog& runLog() {
  // Built on the first call, which the language guards against threads arriving together.
  static common::NoDestructor<RunLog> log;
  return log.get();
}

void routeFileErrorsToRunLog() {
  common::setFileErrorSink([](const std::string& text) { debugLine(Component::File, text); });
}

bool reportStatus(StatusCode code) {
  // The code must be recorded first, because the line is built from the status.
  runStatus().record(code);
  return runLog().writeStatusLine(runStatus());
}

bool reportStatus(StatusCode code, std::string_view name) {
  runStatus().name = name;
  return reportStatus(code);
}

}  // namespace engine
