#include "engine/run/plug_in_manager.h"

#include <cstdlib>
#include <vector>

#include "common/record_file.h"
#include "common/text_util.h"
#include "engine/run/run_log.h"

namespace engine {

namespace {

// -1 for a type name the configuration does not accept.
int typeOf(const std::string& name) {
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
  while (common::RecordFile::readRecord(file, fields) == common::TextFile::kOk) {
    if (fields.size() < 5) return fail("incorrect number of fields");
    int type = typeOf(fields[1]);
    if (type < 0) return fail("invalid plug-in type");
    PlugIn plugIn{common::toLowerAscii(fields[0]), type, fields[2], fields[3],
                  std::atoi(fields[4].c_str())};
    auto& byKey = type == 0 ? pre_ : post_;
    if (!byKey.emplace(plugIn.key, plugIn).second) return fail("cannot add plug-in");
  }
  return true;
}

const PlugIn* PlugInManager::find(int type, const std::string& key) const {
  const auto& byKey = type == 0 ? pre_ : post_;
  auto found = byKey.find(common::toLowerAscii(key));
  return found == byKey.end() ? nullptr : &found->second;
}

}  // namespace engine
