/*
 * Turns the lines of a record definition file into FieldDefinition values. readDefinitionFile
 * splits each line into columns and passes them to parseFieldDefinition, which converts them from
 * left to right and gives up at the first bad one. A bad line ends the reading but keeps the
 * fields before it. A file that cannot be read leaves opened false and valid still true, so
 * callers have to test opened first.
 */
#include "subdrivers/network/field_definition.h"

#include "subdrivers/network/field_splitter.h"
#include "subdrivers/network/run_input.h"

namespace network {

namespace {

// Empty parts are kept, so ":ZZ" gives "" and "ZZ", while "1" gives a single part and fails the
// count checks below.
std::vector<std::string> colonParts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1) {
    parts.push_back(text.substr(start, colon - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

bool parseFieldDefinition(const std::vector<std::string>& columns, FieldDefinition& definition) {
  // Clears what an earlier line left; after a false return the definition may be partly filled.
  definition = FieldDefinition();
  if (columns.size() != 8 || columns[1].empty()) return false;
  std::optional<int> number = decimalFigures(columns[0]);
  std::optional<int> type = decimalFigures(columns[2]);
  if (!number || !type || columns[2].size() != 1 || *type > 8) return false;
  definition.number = *number;
  definition.name = columns[1];
  definition.type = *type;
  if (!columns[3].empty()) {
    definition.length = decimalFigures(columns[3]);
    if (!definition.length) return false;
  }
  if (!columns[4].empty()) {
    std::vector<std::string> parts = colonParts(columns[4]);
    if (parts.size() != 3) return false;
    std::optional<int> field = decimalFigures(parts[0]), byte = decimalFigures(parts[1]),
                       bit = decimalFigures(parts[2]);
    // The ranges of byte and bit are not checked here but when a record is built or decoded.
    if (!field || !byte || !bit) return false;
    definition.condition = FieldDefinition::Condition{*field, *byte, *bit};
  }
  if (!columns[5].empty()) {
    std::vector<std::string> parts = colonParts(columns[5]);
    if (parts.size() != 2) return false;
    // An empty side means no limit on that side.
    if (!parts[0].empty()) definition.minimum = parts[0];
    if (!parts[1].empty()) definition.maximum = parts[1];
  }
  if (!columns[6].empty()) {
    definition.position = decimalFigures(columns[6]);
    if (!definition.position) return false;
  }
  definition.defaultValue = columns[7];
  return true;
}

DefinitionFile readDefinitionFile(const std::string& path) {
  DefinitionFile file;
  std::optional<std::vector<std::string>> lines = readTextLines(path, 999);
  if (!lines) return file;
  file.opened = true;
  std::vector<std::string> columns;
  for (const std::string& line : *lines) {
    FieldDefinition definition;
    if (!splitFields(line, columns) || !parseFieldDefinition(columns, definition)) {
      file.valid = false;
      break;
    }
    file.fields.push_back(std::move(definition));
  }
  return file;
}

}  // namespace network
