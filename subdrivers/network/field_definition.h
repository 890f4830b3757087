#pragma once

#include <optional>
#include <string>
#include <vector>

namespace network {

/// One field of a record definition file ("<file number>.def"): a line of
/// exactly eight columns (number, name, type, length, presence condition,
/// limits, position, default).
struct FieldDefinition {
  struct Condition {
    int field = 0;  ///< the number of a flags field (type 3)
    int byte = 0;   ///< counted from 1
    int bit = 0;    ///< 0 to 7
  };
  int number = 0;
  std::string name;
  int type = 0;               ///< 0 to 8
  std::optional<int> length;  ///< none: variable length
  std::optional<Condition> condition;
  std::optional<std::string> minimum, maximum;  ///< in the field's own notation
  std::optional<int> position;                  ///< where it stands in command and output lines
  std::string defaultValue;
};

/// Reads the columns of one definition line; false when it is not a valid
/// definition (not eight columns, a number or type that is not decimal, a
/// type above 8, a condition that is not three numbers a:b:c, limits that
/// are not min:max).
bool parseFieldDefinition(const std::vector<std::string>& columns, FieldDefinition& definition);

/// How reading a record definition file went.
struct DefinitionFile {
  bool opened = false;
  std::vector<FieldDefinition> fields;  ///< the valid lines before the first invalid one
  bool valid = true;                    ///< false when a line was not a definition
};

/// Reads a record definition file; reading stops at the first invalid line.
DefinitionFile readDefinitionFile(const std::string& path);

}  // namespace network
