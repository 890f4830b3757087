/*
 * Turns a virtual preset number into a scale's real key by reading the map file chosen by the
 * scale's type, preset count and map letter. map() picks the preset records and mapOne() opens and
 * searches the file anew for each. A failure goes through fail(), which reports a status and a
 * debug line and leaves the record as it was.
 */
#include "engine/store/preset_map.h"

#include "common/text_file.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"

namespace engine {

namespace {

// A text of zeros alone becomes empty, so "0", "000" and "" compare equal.
std::string_view withoutLeadingZeros(std::string_view text) {
  std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool fail(StatusCode code, const std::string& mapFile, const std::string& text) {
  reportStatus(code, mapFile);
  debugLine(Component::PresetMap, text);
  return false;
}

}  // namespace

std::string PresetMap::mapFileName(std::string_view scaleText) const {
  const Scale* scale = configuration_.scale(common::parseDecimalInt(scaleText));
  std::string type = scale != nullptr ? scale->type : "";
  std::int32_t presets = scale != nullptr ? scale->presets : 0;
  char letter = scale != nullptr ? scale->presetMap : 'A';
  std::string name = ".\\presets\\" + type + "_" + std::to_string(presets) + "_";
  if (letter != '\0') name.push_back(letter);  // an empty map field names no letter
  return name + ".txt";
}

bool PresetMap::mapOne(DataRecord& record) const {
  std::string mapFile = mapFileName(record.scale());
  common::TextFile file;
  if (file.open(mapFile, platform::OpenMode::ReadBinary) != common::TextFile::kOk) {
    return fail(StatusCode::UM17, mapFile, "mapping file not found");
  }
  // The "=" ends the key, so 1 does not match the line "17=3". Preset "0" or "" gives just "=",
  // which matches "0=5" once that line has lost its zero.
  std::string searchKey = std::string(withoutLeadingZeros(record.presetNumber())) + "=";
  std::string line;
  // The first matching line wins. A last line without CR LF does not come back as kOk and is not
  // searched.
  while (file.readLine(line) == common::TextFile::kOk) {
    std::string_view text = withoutLeadingZeros(line);
    if (text.empty()) text = "0";
    if (text.substr(0, searchKey.size()) == searchKey) {
      record.setPresetNumber(text.substr(text.find('=') + 1));
      return true;
    }
  }
  return fail(StatusCode::UM18, mapFile,
              "virtual preset key {" + searchKey + "} not found in mapfile {" + mapFile + "}");
}

bool PresetMap::map(RecordSet& records) const {
  for (DataRecord& record : records) {
    if (record.dataType() == "preset.def") mapOne(record);
  }
  return true;
}

}  // namespace engine
