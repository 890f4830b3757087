#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/executor.h"

namespace engine {

/// One sub-driver program (a record of "subdrivs.cfg") and the executor
/// that runs it.
struct SubDriver {
  std::string name;        ///< kept, not used
  std::string tag;         ///< lower case
  std::string workFolder;  ///< prefix of the work files and the program
  std::string program;     ///< with any fixed arguments
  std::int32_t secondBatchLimit = 0;
  std::int32_t maximumRecords = 0;
  std::int32_t maximumSeconds = 0;
  std::unique_ptr<Executor> executor = std::make_unique<Executor>();
};

}  // namespace engine
