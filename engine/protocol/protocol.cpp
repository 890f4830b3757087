/*
 * Recognises section header lines and splits them into name and format. parseSectionHeader relies
 * on isSectionHeader having accepted the line, because it does not check that a closing bracket
 * was found.
 */
#include "engine/protocol/protocol.h"

#include "common/field_tokenizer.h"
#include "common/text_util.h"

namespace engine {

bool isSectionHeader(std::string_view line) {
  // Searching from index 2 makes "[A]" a header but not "[]".
  return !line.empty() && line[0] == '[' && line.find(']', 2) != std::string_view::npos;
}

bool parseSectionHeader(std::string_view line, bool nameOnly, std::string& name,
                        bool& terminatorRequired) {
  std::size_t close = line.find(']', 1);
  std::string_view inside = line.substr(1, close - 1);
  if (nameOnly) {
    name = common::trimBlanks(inside);
    return true;
  }
  common::FieldTokenizer tokens(inside, ',');
  std::string format;
  if (!tokens.next(name) || name.empty()) return false;
  if (!tokens.next(format) || format.empty()) return false;
  char letter = common::toLowerAscii(format.substr(0, 1))[0];
  if (letter != 'r' && letter != 'w') return false;
  terminatorRequired = letter == 'r';
  return true;
}

}  // namespace engine
