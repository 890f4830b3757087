// Generation of a sub-driver's configuration work file from the scales of a
// batch and the sub-driver's confgen.def.
#include <algorithm>
#include <optional>

#include "common/field_tokenizer.h"
#include "common/text_file.h"
#include "common/text_line_list.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"
#include "engine/protocol/configuration_protocol.h"
#include "engine/store/configuration_manager.h"
#include "platform/file_system.h"

namespace engine {

namespace {

std::string generationDefinitionOf(const std::string& tag) {
  return ".\\protocol\\" + tag + "\\config\\confgen.def";
}

// Whether a line of a generation definition is a rule that puts the scale
// number into the configuration: a whole rule line (13 attributes) whose
// key (the third) is "scale" and whose option (the twelfth) is not "y".
bool rulePutsScale(std::string_view text) {
  text = common::trimBlanks(text);
  if (text.empty() || text[0] == '#') return false;
  common::FieldTokenizer attributes(text, ',');
  std::vector<std::string> values;
  for (std::string value; values.size() < 13 && attributes.next(value);) values.push_back(value);
  return values.size() == 13 && common::toLowerAscii(values[2]) == "scale" &&
         common::toLowerAscii(values[11]) != "y";
}

// The department the key "afd" (n = 1) or "afd<n>" names, or -1.
std::string departmentText(const Scale& scale, std::size_t n) {
  if (n == 0 || n > scale.departments.size()) return "-1";
  return std::to_string(scale.departments[n - 1]);
}

// The value of a scale setting named by a configuration rule's key (lower
// case); nothing when the scale has no such setting.
std::optional<std::string> settingOf(const Scale& scale, const std::string& key) {
  if (key == "scale") return std::to_string(scale.number);
  if (key == "afd") return departmentText(scale, 1);
  if (key.size() > 3 && key.compare(0, 3, "afd") == 0 &&
      key.find_first_not_of("0123456789", 3) == std::string::npos) {
    std::int32_t n = common::parseDecimalInt(key.substr(3));
    if (n >= 1) return departmentText(scale, static_cast<std::size_t>(n));
  }
  if (key == "type") return scale.type;
  if (key == "nofpreset") return std::to_string(scale.presets);
  if (key == "master") return std::to_string(scale.master);
  if (key == "slave") return std::to_string(scale.slave);
  if (key == "subdriver") return scale.subDriverTag;
  if (key == "presetmap")
    return scale.presetMap == '\0' ? std::string() : std::string(1, scale.presetMap);
  if (const std::string* value = scale.subDriverValue(key)) return *value;
  return std::nullopt;
}

bool formatRule(const ConfigurationRule& rule, const Scale& scale, std::string& text) {
  if (rule.optional()) return true;
  std::string key = common::toLowerAscii(rule.key());
  std::optional<std::string> value = settingOf(scale, key);
  if (!value) {
    reportStatus(StatusCode::US3);
    debugLine(Component::ConfigurationRule, "field not present in scale {" + key + "}");
    return false;
  }
  if (value->empty()) value = rule.defaultValue();
  if (value->empty()) {
    reportStatus(StatusCode::US3);
    return false;
  }
  text += rule.pre();
  text += *value;
  text += rule.post();
  text += rule.terminator();
  return true;
}

}  // namespace

bool ConfigurationManager::generateLine(std::int32_t scaleNumber, std::string& line) const {
  line.clear();
  const Scale* target = scale(scaleNumber);
  if (target == nullptr) {
    debugLine(Component::ConfigurationManager,
              "unable to generate configuration for non-existing scale");
    return false;
  }
  if (target->master != 0) {
    target = scale(target->master);
    if (target == nullptr) {
      debugLine(Component::ConfigurationManager,
                "unable to generate configuration file for non-existing master scale");
      return false;
    }
  }
  common::TextLineList lines;
  if (!common::TextLineList::readFile(generationDefinitionOf(target->subDriverTag), lines)) {
    debugLine(Component::ConfigurationManager,
              "unable to open configuration generation protocol file");
    return false;
  }
  ConfigurationProtocol protocol;
  protocol.read(lines);
  for (const auto& rule : protocol.rules()) {
    if (!formatRule(*rule, *target, line)) return false;
  }
  return true;
}

bool ConfigurationManager::configurationNamesScale(const std::string& tag) const {
  // Read without reports: generating the configuration reports what is
  // wrong with the definition, batch by batch, as it always did.
  std::string name = generationDefinitionOf(tag);
  common::TextLineList lines;
  if (!platform::fileExists(name) || !common::TextLineList::readFile(name, lines)) return true;
  return std::any_of(lines.begin(), lines.end(),
                     [](const common::TextLine& line) { return rulePutsScale(line.text); });
}

bool ConfigurationManager::writeConfiguration(const std::string& fileName,
                                              const std::vector<std::int32_t>& scaleNumbers) {
  common::TextFile file;
  if (file.open(fileName, platform::OpenMode::WriteText) != common::TextFile::kOk) return false;
  std::vector<std::string> lines;
  if (!configurationLines(scaleNumbers, lines)) return false;
  for (const std::string& text : lines) common::writeLogged(file, text + "\n");
  file.close();
  return true;
}

bool ConfigurationManager::configurationLines(const std::vector<std::int32_t>& scaleNumbers,
                                              std::vector<std::string>& lines) const {
  lines.clear();
  std::string line;
  for (std::int32_t number : scaleNumbers) {
    if (!generateLine(number, line)) {
      lines.clear();
      return false;
    }
    if (!line.empty()) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return true;
}

}  // namespace engine
