#pragma once

#include "engine/protocol/rule.h"

namespace engine {

/// A field of a generated sub-driver configuration file.
class ConfigurationRule : public Rule {};

}  // namespace engine
