/*
 * Passes each line of the output file either through rebuildTaggedRecord or on unchanged, choosing
 * by its first four characters, and writes the result back in one go.
 */
#include "plugins/tagfill/tag_filling.h"

#include "plugins/tagged/tagged_record.h"

namespace plugins {

Outcome fillTags(const PlugInFiles& files) {
  common::TextLineList lines;
  if (!readLines(files.output, lines)) return Outcome::Failure;
  common::TextLineList rewritten;
  bool rebuiltAny = false;
  for (const common::TextLine& line : lines) {
    // A line too short for a kind, an empty one included, fails the run before anything is
    // written.
    if (line.text.size() < 4) return Outcome::Failure;
    std::string kind = line.text.substr(0, 4);
    if (kind == "0407" || kind == "0406" || kind == "0404" || kind == "0490") {
      std::optional<std::string> record = rebuildTaggedRecord(line.text, kind);
      if (!record) return Outcome::Success;
      rewritten.append(common::TextLine{line.number, *record + "\r\n"});
      rebuiltAny = true;
    } else {
      rewritten.append(common::TextLine{line.number, line.text + "\r\n"});
    }
  }
  // Without a rebuilt record the file keeps its bytes, line ends included.
  if (!rebuiltAny) return Outcome::Success;
  return writeLines(files.output, rewritten) ? Outcome::Success : Outcome::Failure;
}

}  // namespace plugins
