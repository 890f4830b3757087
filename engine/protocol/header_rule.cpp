/*
 * Works out how many characters a parsed header field took, from its length type.
 */
#include "engine/protocol/header_rule.h"

namespace engine {

std::int32_t HeaderRule::consumedLength() const {
  if (lengthType() == kFixed) return length();
  if (lengthType() == kVariable) return static_cast<std::int32_t>(data_.size()) + 1;
  return -1;
}

}  // namespace engine
