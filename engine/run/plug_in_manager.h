#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/executor.h"
#include "engine/base/run_status.h"

namespace engine {

/// One record of the plug-in configuration.
struct PlugIn {
  std::string key;  ///< caller mode or sub-driver tag, lower case
  int type = 0;     ///< 0 = pre, 1 = post
  std::string program;
  std::string arguments;  ///< appended directly to the program
  int maximumSeconds = 0;
  std::unique_ptr<Executor> executor = std::make_unique<Executor>();
};

/// The pre and post plug-ins of the caller modes and sub-drivers, at most
/// one per key and type.
class PlugInManager {
 public:
  /// Loads the plug-in configuration. False, after a debug line, when the
  /// file cannot be opened or any record is unusable: fewer than five
  /// fields ("incorrect number of fields"), a type other than pre, PRE,
  /// post, POST ("invalid plug-in type"), or a key already present for its
  /// type ("cannot add plug-in"). Empty files and comment lines are fine.
  bool load(const std::string& fileName);

  /// The plug-in of `type` (0 pre, 1 post) for `key` (any case), or nullptr.
  const PlugIn* find(int type, const std::string& key) const;
  /// Every plug-in: the pre plug-ins by key, then the post plug-ins by key.
  std::vector<const PlugIn*> all() const;

  /// Runs the plug-in of `typeName` ("pre", "PRE", "post" or "POST") for
  /// `key` (any case) with the command line: program, its fixed arguments,
  /// a blank, `fileArgument`. True when there is none to run, or when it ran
  /// to its end (whatever its exit code); false for another type name, when
  /// the program could not be started (status US1 from the executor), or
  /// when it overran its maximum time and was stopped.
  bool run(const std::string& key, const std::string& typeName, const std::string& fileArgument);
  /// Runs as run() does; when that fails, records `failure` (US4 for a pre,
  /// US5 for a post plug-in) naming `key` as the program and
  /// `fileArgument` as the file, and writes the status line.
  bool runOrReport(const std::string& key, const std::string& typeName,
                   const std::string& fileArgument, StatusCode failure);

 private:
  std::map<std::string, PlugIn> pre_;
  std::map<std::string, PlugIn> post_;
};

}  // namespace engine
