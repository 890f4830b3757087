/*
 * Gives all callers one shared MacroEnvironment, built on the first call.
 */
#include "engine/translate/macro_environment.h"

namespace engine {

MacroEnvironment& macroEnvironment() {
  static MacroEnvironment environment;
  return environment;
}

}  // namespace engine
