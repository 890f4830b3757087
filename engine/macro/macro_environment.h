#pragma once

#include <string>

#include "common/ini_settings.h"

namespace engine {

/// What the macros share across the whole run: the settings read from
/// "vexo.ini" (for g, itg and trunc) and the value store (clrv, putv,
/// getv), which lives for the process and is only changed by those macros.
struct MacroEnvironment {
  const common::IniSettings* settings = nullptr;  ///< set once the settings are read
  std::string valueStore;
};

/// The process-wide macro environment.
MacroEnvironment& macroEnvironment();

}  // namespace engine
