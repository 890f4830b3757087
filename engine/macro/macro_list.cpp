/*
 * Turns a macro text into a list of resolved calls and runs them in order on one value. compile()
 * cuts the text at ";", has splitMacroCall take each piece apart and makeCall resolve it, and lets
 * describeFault word the first failure. A list that overrides makeCall to know more macros has to
 * override appendArgumentCounts too, or the fault text will not know their counts.
 */
#include "engine/macro/macro_list.h"

#include "common/field_tokenizer.h"

namespace engine {

namespace {

// True when `text` holds a double quote that no later one closes (a quote
// after a backslash does not count, as for the tokenizer).
bool quoteLeftOpen(std::string_view text) {
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' && !(i > 0 && text[i - 1] == '\\')) open = !open;
  }
  return open;
}

std::string countsText(const std::vector<std::size_t>& counts) {
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Gives "1, 2 or 3" for three counts.
    if (i > 0) text += i + 1 == counts.size() ? " or " : ", ";
    text += std::to_string(counts[i]);
  }
  return text;
}

}  // namespace

bool MacroList::compile(std::string_view text) {
  fault_.clear();
  common::FieldTokenizer calls(text, ';');
  std::string call;
  std::string name;
  std::vector<std::string> arguments;
  while (calls.next(call)) {
    // The tokenizer also yields an empty token for an empty text and after a final ";", so both
    // end here.
    if (call.empty()) {
      fault_ = "an empty call (a \";\" with no call after it)";
      return false;
    }
    if (!splitMacroCall(call, name, arguments)) {
      describeFault(call, false, name, 0);
      return false;
    }
    // Taken now, because the next line moves the arguments away and describeFault still needs
    // their number.
    std::size_t count = arguments.size();
    std::unique_ptr<Macro> made = makeCall(name, std::move(arguments));
    if (!made) {
      describeFault(call, true, name, count);
      return false;
    }
    // Calls are added to those already held, and a later fault does not remove them.
    calls_.push_back(std::move(made));
    name.clear();
    arguments.clear();
  }
  return true;
}

void MacroList::describeFault(std::string_view call, bool split, const std::string& name,
                              std::size_t arguments) {
  fault_ = "'" + std::string(call) + "': ";
  if (!split) {
    std::size_t open = call.find('(');
    if (open == std::string_view::npos) {
      fault_ += "no \"(\"";
    } else if (call.find(')', open) == std::string_view::npos) {
      fault_ += "no \")\"";
    } else {
      fault_ += "no macro name before \"(\"";
    }
  } else {
    std::vector<std::size_t> counts;
    appendArgumentCounts(name, counts);
    if (counts.empty()) {
      fault_ += "no macro is named " + name + "()";
    } else {
      fault_ += name + "() takes " + countsText(counts) +
                (counts.size() == 1 && counts[0] == 1 ? " argument" : " arguments") + ", not " +
                std::to_string(arguments);
    }
  }
  // An open quote can hide a comma or "(" and so cause the fault named before it.
  if (quoteLeftOpen(call)) fault_ += " (a double quote is not closed)";
}

void MacroList::appendArgumentCounts(std::string_view name,
                                     std::vector<std::size_t>& counts) const {
  appendStringMacroArgumentCounts(name, counts);
}

bool MacroList::execute(std::string& value) const {
  for (const auto& call : calls_) {
    std::size_t before = value.size();
    // failTooLong() returns false, so its negation both reports the call and enters the failure
    // branch. A value already over the limit fails only if this call made it longer.
    if (!call->execute(value) ||
        (value.size() > kMaximumValueLength && value.size() > before && !call->failTooLong())) {
      value.clear();
      return false;
    }
  }
  return true;
}

std::unique_ptr<Macro> MacroList::makeCall(std::string name, std::vector<std::string> arguments) {
  auto call = std::make_unique<Macro>(std::move(name), std::move(arguments));
  if (!call->resolve()) return nullptr;
  return call;
}

}  // namespace engine
