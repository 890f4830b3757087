/*
 * Keeps the last reported status code with its flags, and turns it into the status line and the
 * exit code. record() stores the code and raises a flag by range; text() looks the code up in a
 * table of forms and appends the fields listed there. The fields are read when text() runs, so a
 * reporter must fill them before asking for the line. The flags outlive later codes, which lets
 * chooseExitCode() judge the whole run.
 */
#include "engine/base/run_status.h"

#include <array>

#include "common/no_destructor.h"

namespace engine {

namespace {

// Stands for a RunStatus field in the table below; the switch in text() maps it to the member, so
// a new value needs a case there.
enum Value : std::uint8_t { Line, Section, Scale, Name, LogFile, Attribute, Macro, Program, Batch };

struct CodeForm {
  const char* text;  // the UM form for codes 5 to 23
  std::array<Value, 4> values;
  // Needed because unfilled elements of `values` are 0, which is Line, and cannot be told from a
  // real entry.
  std::uint8_t valueCount;
};

// Indexed by the number of the StatusCode, so the entries must stand in the order of the enum. The
// values are printed in the order given: UM9 gives macro, section, name.
constexpr CodeForm kForms[] = {
    {"NOT DEFINED", {}, 0},
    {"UC1", {}, 0},
    {"UC2", {Scale, Section}, 2},
    {"UC3", {}, 0},
    {"UC4", {Name}, 1},
    {"UM1", {Section}, 1},
    {"UM2", {Name}, 1},
    {"UM3", {Name}, 1},
    {"UM4", {Name}, 1},
    {"UM5", {}, 0},
    {"UM6", {Name}, 1},
    {"UM7", {}, 0},
    {"UM8", {Attribute, Line}, 2},
    {"UM9", {Macro, Section, Name}, 3},
    {"UM10", {Attribute, Line}, 2},
    {"UM11", {Attribute}, 1},
    {"UM12", {Name}, 1},
    {"UM13", {Name}, 1},
    {"UM14", {Name}, 1},
    {"UM15", {Name}, 1},
    {"UM16", {Name}, 1},
    {"UM17", {Name}, 1},
    {"UM18", {Name}, 1},
    {"UM19", {Name}, 1},
    {"US1", {Program}, 1},
    {"US2", {Scale, Program}, 2},
    {"US3", {}, 0},
    {"US4", {Program, Name}, 2},
    {"US5", {Program, Name}, 2},
    {"US6", {Name}, 1},
    {"US7", {}, 0},
    {"US8", {Name}, 1},
    {"SOK", {Program, Batch}, 2},
    {"SMEM", {Program, Batch}, 2},
    {"SNOS", {Program, Batch}, 2},
    {"SOTH", {Program, Batch, LogFile, Line}, 4},
};
// Catches a missing or surplus entry, but not two entries that changed places.
static_assert(std::size(kForms) == static_cast<size_t>(StatusCode::SOTH) + 1);

// Both ends are included; the result relies on the declaration order of StatusCode.
bool inRange(StatusCode code, StatusCode first, StatusCode last) {
  return static_cast<int>(code) >= static_cast<int>(first) &&
         static_cast<int>(code) <= static_cast<int>(last);
}

}  // namespace

void RunStatus::record(StatusCode code) {
  code_ = code;
  if (inRange(code, StatusCode::UC1, StatusCode::US8)) userFlag_ = true;
  // SOK lies between the two ranges, so it raises neither flag, and neither does NotDefined.
  if (inRange(code, StatusCode::SMEM, StatusCode::SOTH)) systemFlag_ = true;
}

std::string RunStatus::text() const {
  const CodeForm& form = kForms[static_cast<size_t>(code_)];
  std::string result = form.text;
  // Replaces the second character, so UM12 becomes UD12; codes such as US1 keep their text in both
  // directions.
  if (direction_ == 0 && inRange(code_, StatusCode::UM1, StatusCode::UM19)) result[1] = 'D';
  for (std::uint8_t i = 0; i < form.valueCount; ++i) {
    // Added before the value is looked at, so an empty field still keeps its place: UM6 without a
    // name gives "UM6,".
    result.push_back(',');
    switch (form.values[i]) {
      case Line:
        result += std::to_string(line);
        break;
      case Section:
        result += section;
        break;
      case Scale:
        result += scale;
        break;
      case Name:
        result += name;
        break;
      case LogFile:
        result += logFile;
        break;
      case Attribute:
        result += attribute;
        break;
      case Macro:
        result += macro;
        break;
      case Program:
        result += program;
        break;
      case Batch:
        result += std::to_string(batch);
        break;
    }
  }
  return result;
}

RunStatus& runStatus() {
  // Created on the first call; later calls return the same object.
  static common::NoDestructor<RunStatus> status;
  return status.get();
}

int chooseExitCode(const RunStatus& status, int sequenceResult) {
  // The user flag wins when both are set: SNOS followed by US2 gives 4. A raised flag also
  // replaces a nonzero sequence result.
  if (status.userFlag()) return 4;
  if (status.systemFlag()) return 5;
  return sequenceResult;
}

}  // namespace engine
