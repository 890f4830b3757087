/*
 * Turns source lines into records, one per command. Each line is parsed by the header protocol,
 * whose DATATYPE and CMD values are looked up in the header's tables; the line is then split into
 * header and data, and continuation lines are added to the data. The line index is passed by
 * reference through both levels, so that joined lines are not read again as commands. Any failure
 * ends the run before the record at hand is added.
 */
#include "engine/translate/pre_translator.h"

#include <algorithm>

#include "common/text_util.h"

namespace engine {

namespace {

// Returns false in every case, so callers can report and fail in one return statement.
bool failWith(StatusCode code, const std::string& text) {
  reportStatus(code);
  debugLine(Component::PreTranslator, text);
  return false;
}

}  // namespace

bool PreTranslator::commandOf(std::string& command) const {
  // A missing CMD field is accepted only in direction 0; a CMD field that is present must be in
  // the table in either direction.
  const HeaderRule* rule = header_.findRule("CMD");
  if (rule == nullptr) {
    if (context_.direction == 0) {
      command = "ANSWER";
      return true;
    }
    return failWith(StatusCode::UM3, "no rule found with key 'CMD'");
  }
  const std::string* found = header_.tableValue("CMD", rule->data());
  if (found == nullptr) {
    return failWith(StatusCode::UM3,
                    "'command' not found -> section=CMD,command={" + rule->data() + "}");
  }
  command = *found;
  return true;
}

bool PreTranslator::preTranslate(const common::TextLineList& lines) {
  std::size_t next = 0;
  return preTranslate(lines, next, lines.size());
}

bool PreTranslator::preTranslate(const common::TextLineList& lines, std::size_t& next,
                                 std::size_t most) {
  // The inner min keeps the unsigned subtraction from wrapping when `next` is past the end: with
  // 10 lines and next 12 it gives 0.
  records_.reserve(std::min(most, lines.size() - std::min(next, lines.size())));
  // preTranslateOne leaves `next` on the last line it took, and ++next steps past it. After a
  // failure `next` is not advanced past the failing line.
  for (std::size_t taken = 0; taken < most && next < lines.size(); ++taken, ++next) {
    if (!preTranslateOne(lines, next)) return false;
  }
  return true;
}

bool PreTranslator::preTranslateOne(const common::TextLineList& lines, std::size_t& i) {
  const common::TextLine& line = lines[i];
  runStatus().line = line.number;
  runStatus().name = header_.fileName();
  if (!header_.parseLine(line)) {
    debugLine(Component::PreTranslator, "processing command line failed", line);
    return false;
  }
  const HeaderRule* typeRule = header_.findRule("DATATYPE");
  if (typeRule == nullptr) return failWith(StatusCode::UM2, "no rule found with key 'DATATYPE'");
  const std::string* dataType = header_.tableValue("DATATYPE", typeRule->data());
  if (dataType == nullptr) {
    return failWith(StatusCode::UM2, "'data-type' not found -> section=DATATYPE,data-type={" +
                                         typeRule->data() + "}");
  }
  std::string command;
  if (!commandOf(command)) return false;

  std::size_t cut = header_.splitPoint(line.text);
  if (cut == 0) {
    debugLine(Component::PreTranslator, "unable to split command", line);
    return false;
  }
  DataRecord record;
  // Room for the routing values the later stages add and for a target
  // line about as long as the command.
  record.reserveTexts(2 * line.text.size() + dataType->size() + command.size() + 32);
  std::string_view data = std::string_view(line.text).substr(cut);
  std::string joined;  // a data part that spans several lines
  if (const std::string* map = header_.tableValue("MAP", typeRule->data())) {
    // The count includes the command's own line: "3" joins up to two more, with no separator
    // between them.
    std::int32_t count = common::parseDecimalInt(*map);
    if (count > 1 && i + 1 < lines.size()) {
      joined = data;
      for (std::int32_t more = 1; more < count && i + 1 < lines.size(); ++more) {
        joined += lines[++i].text;
      }
      // `data` is only a view, so `joined` is declared outside this block to live until
      // setDataLine.
      data = joined;
    }
  }
  // Header and data both carry the number of the command's first line, even after joining.
  record.setHeaderLine({line.number, std::string_view(line.text).substr(0, cut)});
  record.setDataLine({line.number, data});
  record.setDataType(*dataType);
  record.setCommand(command);
  records_.add(std::move(record));
  return true;
}

}  // namespace engine
