/*
 * Reads plug-in records into two maps, one for pre and one for post, and runs a plug-in's program
 * on a file when asked. Keys are lowered both on loading and on lookup, so callers may use any
 * case. Each plug-in carries its own executor, which gets its time limit once at load and is used
 * again for every run.
 */
#include "engine/run/plug_in_manager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

// -1 for a type name the configuration does not accept.
int typeOf(const std::string& name) {
  // Only these two spellings of each type match: "PRE" gives 0, but "Pre" gives -1.
  if (name == "pre" || name == "PRE") return 0;
  if (name == "post" || name == "POST") return 1;
  return -1;
}

bool fail(const char* text) {
  debugLine(Component::PlugInManager, text);
  return false;
}

}  // namespace

bool PlugInManager::load(const std::string& fileName) {
  common::TextFile file;
  if (file.open(fileName, platform::OpenMode::ReadBinary) != common::TextFile::kOk) {
    return fail("error opening plug-in configuration file");
  }
  std::vector<std::string> fields;
  int result;
  while ((result = common::RecordFile::readRecord(file, fields)) == common::TextFile::kOk) {
    // Only the lower bound is checked; fields after the fifth are ignored.
    if (fields.size() < 5) return fail("incorrect number of fields");
    int type = typeOf(fields[1]);
    if (type < 0) return fail("invalid plug-in type");
    PlugIn plugIn;
    plugIn.key = common::toLowerAscii(fields[0]);
    plugIn.type = type;
    plugIn.program = fields[2];
    plugIn.arguments = fields[3];
    plugIn.maximumSeconds = common::parseDecimalInt(fields[4]);
    plugIn.executor->setMaximumSeconds(plugIn.maximumSeconds);
    auto& byKey = type == 0 ? pre_ : post_;
    // The map key is a separate copy because the plug-in is moved into the map and must keep its
    // own key for callers that get it from find() or all().
    std::string key = plugIn.key;
    if (!byKey.emplace(std::move(key), std::move(plugIn)).second) return fail("cannot add plug-in");
  }
  // Any result but kOk ends the loop. Only a failed read counts as an error here, so reaching the
  // end of the file is a success.
  if (result == common::TextFile::kReadFailed) {
    return fail("error opening plug-in configuration file");
  }
  return true;
}

bool PlugInManager::run(const std::string& key, const std::string& typeName,
                        const std::string& fileArgument) {
  int type = typeOf(typeName);
  if (type < 0) return false;
  auto& byKey = type == 0 ? pre_ : post_;
  auto found = byKey.find(common::toLowerAscii(key));
  // Having no plug-in for a key is the normal case and counts as success.
  if (found == byKey.end()) return true;
  PlugIn& plugIn = found->second;
  Executor& executor = *plugIn.executor;
  // The executor still holds the file argument of an earlier run, which would otherwise be passed
  // again.
  executor.clearArguments();
  executor.appendArgument(fileArgument);
  // No blank is put between the two parts, so the configured arguments must bring their own:
  // ".\conv" and " -x" give ".\conv -x".
  executor.setProgram(plugIn.program + plugIn.arguments);
  if (!executor.execute()) return false;
  executor.wait();
  // A plug-in stopped for its time left its files half rewritten.
  return !executor.overran();
}

std::vector<const PlugIn*> PlugInManager::all() const {
  std::vector<const PlugIn*> result;
  for (const auto* plugIns : {&pre_, &post_}) {
    for (const auto& [key, plugIn] : *plugIns) result.push_back(&plugIn);
  }
  return result;
}

const PlugIn* PlugInManager::find(int type, const std::string& key) const {
  const auto& byKey = type == 0 ? pre_ : post_;
  auto found = byKey.find(common::toLowerAscii(key));
  return found == byKey.end() ? nullptr : &found->second;
}

bool PlugInManager::runOrReport(const std::string& key, const std::string& typeName,
                                const std::string& fileArgument, StatusCode failure) {
  if (run(key, typeName, fileArgument)) return true;
  runStatus().program = key;
  reportStatus(failure, fileArgument);
  return false;
}

}  // namespace engine
