/*
 * Splits macro calls into a name and arguments, finds them in a table and runs them on a string
 * that is changed in place. splitMacroCall delivers the parts a Macro is built from, resolve()
 * turns them into a table position, and execute() switches on that position, so resolve() has to
 * come first. The calls share the process-wide macro environment: g reads its settings, and clrv,
 * putv and getv use its value store. A resolved call that cannot do its work reports through
 * fail() and returns false; emptying the value is left to the caller.
 */
#include "engine/macro/macro.h"

#include <cstdint>
#include <cstdio>

#include "common/field_tokenizer.h"
#include "common/text_util.h"
#include "engine/base/run_log.h"
#include "engine/macro/macro_environment.h"
#include "platform/local_time.h"

namespace engine {

namespace {

// The order must match StringMacro below: findMacro returns a position in this table and the
// switch compares it with the enumerators. For example, mid with 2 arguments stands at position 4,
// which is kMid.
constexpr MacroTableEntry kStringMacros[] = {
    {"sl", 1},  {"sr", 1},   {"scl", 1},  {"scr", 1},  {"mid", 2},   {"g", 1},
    {"d", 0},   {"t", 0},    {"cmp", 1},  {"in", 1},   {"acl", 2},   {"acr", 2},
    {"add", 1}, {"sub", 1},  {"lid", 1},  {"rid", 1},  {"neacl", 2}, {"neacr", 2},
    {"len", 0}, {"dtoh", 0}, {"htod", 0}, {"clrv", 0}, {"putv", 0},  {"getv", 0},
};

enum StringMacro {
  kSl,
  kSr,
  kScl,
  kScr,
  kMid,
  kG,
  kD,
  kT,
  kCmp,
  kIn,
  kAcl,
  kAcr,
  kAdd,
  kSub,
  kLid,
  kRid,
  kNeacl,
  kNeacr,
  kLen,
  kDtoh,
  kHtod,
  kClrv,
  kPutv,
  kGetv,
};

// Position of the first "(" outside double quotes (a quote after a backslash does not count).
std::size_t openingParenthesis(std::string_view call) {
  // An even count means the scan stands outside double quotes.
  std::size_t quotes = 0;
  for (std::size_t i = 0; i < call.size(); ++i) {
    if (call[i] == '"' && !(i > 0 && call[i - 1] == '\\')) {
      ++quotes;
    } else if (call[i] == '(' && quotes % 2 == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string_view withoutSingleQuotes(std::string_view argument) {
  // Blanks go first so that the single quotes stand at the ends; blanks inside them survive, so "'
  // a '" gives " a ".
  argument = common::trimBlanks(argument);
  if (!argument.empty() && argument.front() == '\'') argument.remove_prefix(1);
  // Tested for empty again, because a lone quote has already been taken by the line above.
  if (!argument.empty() && argument.back() == '\'') argument.remove_suffix(1);
  return argument;
}

// 32-bit arithmetic as the macros define it: results wrap around.
std::int32_t wrapped(std::int64_t value) {
  // The unsigned step keeps the low 32 bits: 2147483648 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

int hexFigure(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Other characters count as 0, so htod() has no failure of its own.
  return 0;
}

// Pads `value` to `width` characters with the first character of `pad`, in
// front or behind. An empty pad text names no character, so nothing is padded.
void pad(std::string& value, std::string_view padText, std::int32_t width, bool inFront) {
  if (padText.empty() || width <= 0) return;
  auto target = static_cast<std::size_t>(width);
  // A value that is wide enough stays whole, which also keeps the subtraction below from wrapping.
  if (value.size() >= target) return;
  std::size_t missing = target - value.size();
  if (inFront) {
    value.insert(0, missing, padText[0]);
  } else {
    value.append(missing, padText[0]);
  }
}

}  // namespace

bool splitMacroCall(std::string_view call, std::string& name, std::vector<std::string>& arguments) {
  std::size_t open = openingParenthesis(call);
  if (open == std::string_view::npos) return false;
  // The first ")" ends the arguments even inside double quotes, and what follows it is ignored. An
  // argument that needs a ")" writes it as \x29, which is decoded only after this cut.
  std::size_t close = call.find(')', open + 1);
  if (close == std::string_view::npos) return false;
  name = common::toLowerAscii(common::trimBlanks(call.substr(0, open)));
  if (name.empty()) return false;

  arguments.clear();
  std::string_view argumentText = common::trimBlanks(call.substr(open + 1, close - open - 1));
  // Returns before the tokenizer runs, since that yields one empty token for an empty text and
  // "len()" would then have one argument.
  if (argumentText.empty()) return true;
  common::FieldTokenizer tokens(argumentText, ',');
  std::string token;
  while (tokens.next(token)) arguments.emplace_back(withoutSingleQuotes(token));
  return true;
}

int findMacro(std::span<const MacroTableEntry> table, const std::string& name,
              std::size_t arguments) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Names are compared exactly, so callers pass them in lower case, as splitMacroCall makes
    // them.
    if (name == table[i].name && arguments == table[i].arguments) return static_cast<int>(i);
  }
  return -1;
}

void appendArgumentCounts(std::span<const MacroTableEntry> table, std::string_view name,
                          std::vector<std::size_t>& counts) {
  for (const MacroTableEntry& entry : table) {
    // Goes on after a match, because a name may stand in a table once for each argument count.
    if (name == entry.name) counts.push_back(entry.arguments);
  }
}

void appendStringMacroArgumentCounts(std::string_view name, std::vector<std::size_t>& counts) {
  appendArgumentCounts(kStringMacros, name, counts);
}

bool Macro::resolve() {
  index_ = findMacro(kStringMacros, name_, arguments_.size());
  return index_ >= 0;
}

bool Macro::execute(std::string& value) const { return executeStringMacro(value); }

bool Macro::fail(std::string_view what) const {
  // Set before reportStatus, whose line carries it, as in "UM9,sl(),PLU,plu.def".
  runStatus().macro = name_ + "()";
  reportStatus(StatusCode::UM9);
  debugLine(Component::Macro, "macro '" + name_ + "()' " + std::string(what));
  return false;
}

bool Macro::executeStringMacro(std::string& value) const {
  const std::vector<std::string>& args = arguments_;
  // Reads args[i] without a range check; this holds because resolve() matched the number of
  // arguments to the table entry.
  auto number = [&](std::size_t i) { return common::parseDecimalInt(args[i]); };
  // Signed and 64 bits wide, so negative arguments compare correctly and p + n in mid cannot
  // overflow.
  auto length = static_cast<std::int64_t>(value.size());
  MacroEnvironment& environment = macroEnvironment();

  switch (index_) {
    case kSl:
    case kSr: {
      std::int32_t n = number(0);
      if (n < 0 || n > length) return fail("execution error");
      if (index_ == kSl) {
        value.erase(0, static_cast<std::size_t>(n));
      } else {
        value.resize(value.size() - static_cast<std::size_t>(n));
      }
      return true;
    }
    case kScl:
    case kScr: {
      if (args[0].size() != 1) return fail("argument error");
      char c = args[0][0];
      if (index_ == kScl) {
        // A value made only of `c` has no such position and becomes empty.
        std::size_t first = value.find_first_not_of(c);
        value.erase(0, first == std::string::npos ? value.size() : first);
      } else {
        std::size_t last = value.find_last_not_of(c);
        value.resize(last == std::string::npos ? 0 : last + 1);
      }
      return true;
    }
    case kMid: {
      std::int64_t p = number(0);
      std::int64_t n = number(1);
      // Positions count from 0, and the range may reach one character past the end, where substr
      // returns what is there. On "abcdef", mid(2,5) gives 2 + 5 - 1 = 6, which is allowed, and
      // yields "cdef". Keeping p within the length also stops substr from throwing.
      if (value.empty() || p < 0 || p > length || n < 1 || p + n - 1 > length) {
        return fail("execution error");
      }
      value = value.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n));
      return true;
    }
    case kG: {
      // Until the settings are read the pointer is null, which fails like an unknown name.
      const std::string* setting =
          environment.settings != nullptr ? environment.settings->find(args[0]) : nullptr;
      if (setting == nullptr) return fail("definition error");
      value = *setting;
      return true;
    }
    case kD:
    case kT: {
      platform::LocalTime now = platform::localTimeNow();
      char text[32];
      if (index_ == kD) {
        std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.day, now.month, now.year);
      } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
      }
      value = text;
      return true;
    }
    case kCmp:
      value = value == args[0] ? "1" : "0";
      return true;
    case kIn:
      // An empty argument is found in every value, so in('') gives "1".
      value = value.find(args[0]) != std::string::npos ? "1" : "0";
      return true;
    case kAcl:
    case kAcr:
    case kNeacl:
    case kNeacr: {
      std::int32_t width = number(1);
      bool always = index_ == kAcl || index_ == kAcr;
      if (!always && value.empty()) return true;
      // True only if pad() would lengthen the value, so the limit does not stop calls that change
      // nothing. The limit is tested before padding, so an oversized text is never built.
      bool grows = width > 0 && static_cast<std::size_t>(width) > value.size() && !args[0].empty();
      if (grows && static_cast<std::size_t>(width) > kMaximumValueLength) return failTooLong();
      pad(value, args[0], width, index_ == kAcl || index_ == kNeacl);
      return true;
    }
    case kAdd:
      // Text that is no number reads as 0: add(1) on "abc" gives "1".
      value = std::to_string(wrapped(std::int64_t{common::parseDecimalInt(value)} + number(0)));
      return true;
    case kSub:
      value = std::to_string(wrapped(std::int64_t{common::parseDecimalInt(value)} - number(0)));
      return true;
    case kLid:
    case kRid: {
      std::int32_t n = number(0);
      // Must precede the test for n < 1: lid(0) passes on an empty value but fails on "abc".
      if (n >= length) return true;
      if (n < 1) return fail("execution error");
      if (index_ == kLid) {
        value.resize(static_cast<std::size_t>(n));
      } else {
        value.erase(0, value.size() - static_cast<std::size_t>(n));
      }
      return true;
    }
    case kLen:
      value = std::to_string(value.size());
      return true;
    case kDtoh: {
      char text[16];
      // A negative number shows its 32-bit pattern, so -1 gives "FFFFFFFF".
      std::snprintf(text, sizeof text, "%X",
                    static_cast<std::uint32_t>(common::parseDecimalInt(value)));
      value = text;
      return true;
    }
    case kHtod: {
      // Only the first two characters count, and a single one is the high figure: "1" gives 16,
      // not 1.
      int high = value.size() > 0 ? hexFigure(value[0]) : 0;
      int low = value.size() > 1 ? hexFigure(value[1]) : 0;
      value = std::to_string(high * 16 + low);
      return true;
    }
    case kClrv:
      environment.valueStore.clear();
      value.clear();
      return true;
    case kPutv:
      // An empty value leaves the store as it was; the value is emptied either way.
      if (!value.empty()) environment.valueStore = value;
      value.clear();
      return true;
    case kGetv:
      value = environment.valueStore;
      return true;
    default:
      return false;  // an unresolved call never runs
  }
}

}  // namespace engine
