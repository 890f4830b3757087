#include "engine/macro/macro_list.h"

#include "common/field_tokenizer.h"

namespace engine {

bool MacroList::compile(std::string_view text) {
  common::FieldTokenizer calls(text, ';');
  std::string call;
  std::string name;
  std::vector<std::string> arguments;
  while (calls.next(call)) {
    if (call.empty() || !splitMacroCall(call, name, arguments)) return false;
    std::unique_ptr<Macro> made = makeCall(std::move(name), std::move(arguments));
    if (!made) return false;
    calls_.push_back(std::move(made));
    name.clear();
    arguments.clear();
  }
  return true;
}

bool MacroList::execute(std::string& value) const {
  for (const auto& call : calls_) {
    std::size_t before = value.size();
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
