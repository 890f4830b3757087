/*
 * Holds the one macro environment, created at the first call.
 */
#include "engine/macro/macro_environment.h"

namespace engine {

MacroEnvironment& macroEnvironment() {
  static MacroEnvironment environment;
  return environment;
}

}  // namespace engine
