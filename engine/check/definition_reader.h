#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text_line_list.h"
#include "engine/check/finding.h"
#include "engine/protocol/configuration_protocol.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

/// One "key=value" line of a header definition's tables.
struct TableEntry {
  std::string section;  ///< upper case, as the engine looks it up
  std::string key;      ///< upper case
  std::string value;
  std::int32_t line = 0;
  std::string lineText;
};

/// Reads the store's definition files with the engine's own protocol
/// classes, once each, and turns what those report into findings (rule
/// lines dropped, malformed section headers, macro texts that do not
/// compile), adding what the engine passes over in silence in a header
/// definition: rule lines that become table entries or are ignored after
/// the tables. Every file it is asked for counts as used, found or not.
/// Paths are given as the engine writes them (".\protocol\bo\plu.def").
class DefinitionReader {
 public:
  explicit DefinitionReader(Findings& findings) : findings_(findings) {}

  /// The protocol read from `path`, or nullptr when the file does not
  /// exist, cannot be read, or is rejected (a malformed section header:
  /// the engine throws the whole file away).
  const HeaderProtocol* header(const std::string& path);
  const SourceProtocol* source(const std::string& path);
  const TargetProtocol* target(const std::string& path);
  const LogProtocol* log(const std::string& path);
  const ConfigurationProtocol* configuration(const std::string& path);

  /// How a file asked for turned out.
  enum class State { Missing, Unreadable, Rejected, Read };
  State state(const std::string& path) const;
  /// True when a file read holds no line ending in CR LF.
  bool holdsNoLine(const std::string& path) const { return empty_.count(path) != 0; }

  /// The table lines of a header definition read before.
  const std::vector<TableEntry>& tableEntries(const std::string& path) const;
  /// Marks a file the engine reads by other means (config.def, a preset map).
  void markUsed(const std::string& path) { used_.insert(storePath(path)); }
  /// The store paths of every file asked for.
  const std::set<std::string>& used() const { return used_; }

 private:
  template <class ProtocolT>
  const ProtocolT* load(const std::string& path,
                        std::map<std::string, std::unique_ptr<ProtocolT>>& cache);
  bool readLines(const std::string& path, common::TextLineList& lines);
  void checkHeaderLines(const std::string& path, const common::TextLineList& lines);

  Findings& findings_;
  std::set<std::string> used_;
  std::map<std::string, State> states_;
  std::set<std::string> empty_;
  std::map<std::string, std::unique_ptr<HeaderProtocol>> headers_;
  std::map<std::string, std::unique_ptr<SourceProtocol>> sources_;
  std::map<std::string, std::unique_ptr<TargetProtocol>> targets_;
  std::map<std::string, std::unique_ptr<LogProtocol>> logs_;
  std::map<std::string, std::unique_ptr<ConfigurationProtocol>> configurations_;
  std::map<std::string, std::vector<TableEntry>> tables_;
};

}  // namespace engine
