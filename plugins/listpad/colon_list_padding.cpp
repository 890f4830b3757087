#include "plugins/listpad/colon_list_padding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace plugins {

namespace {

std::vector<std::string> splitAtCommas(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

void padParts(std::string& field, std::size_t parts) {
  std::size_t have = static_cast<std::size_t>(std::count(field.begin(), field.end(), ':')) + 1;
  if (have < parts) field.append(parts - have, ':');
}

}  // namespace

Outcome padColonLists(const PlugInFiles& files, std::size_t fieldCount) {
  common::TextLineList lines;
  if (!readLines(files.output, lines)) return Outcome::Failure;
  // Bytes without a single CR LF line (LF line ends, say) are no file of
  // ours: left as they are, as another kind of file is.
  std::optional<std::uint64_t> size = platform::fileSize(files.output);
  if (lines.empty() && size && *size > 0) return Outcome::Success;
  common::TextLineList padded;
  for (const common::TextLine& line : lines) {
    std::vector<std::string> fields = splitAtCommas(line.text);
    if (fields.size() < fieldCount) {
      std::printf("could not convert output file -> {%s}\n", files.output.c_str());
      return Outcome::Failure;
    }
    if (fields[1] != "25") return Outcome::Success;  // another kind of file: left as it is
    fields.resize(fieldCount);
    padParts(fields[11], 4);
    padParts(fields[12], 12);
    std::string text = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) text += "," + fields[i];
    padded.append(common::TextLine{line.number, text + "\r\n"});
  }
  return writeLines(files.output, padded) ? Outcome::Success : Outcome::Failure;
}

}  // namespace plugins
