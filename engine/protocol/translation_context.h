#pragma once

#include <string>

namespace engine {

/// What the stages of one translation need to know about it; the processor
/// that runs the translation provides it.
struct TranslationContext {
  /// 1 = back-office->sub-driver, 0 = sub-driver->back-office.
  int direction = 1;
  /// "bo" or "gui": the folder of the caller's definitions below ".\protocol\".
  std::string callerMode = "bo";
  /// The sub-driver being answered in direction 0; empty in direction 1.
  std::string subDriverTag;
};

}  // namespace engine
