#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "engine/check/definition_reader.h"
#include "engine/check/finding.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

/// The translations of one data type as the engine makes them: the
/// header and the source definition it reads, and the target definitions
/// of every sub-driver (or caller mode) its records go to.
struct DataTypeDefinitions {
  const HeaderProtocol* header = nullptr;
  const SourceProtocol* source = nullptr;
  std::vector<const TargetProtocol*> targets;
};

/// Target rules whose key nothing gives a value: not a record value, not a
/// header rule, not a source rule of the section, and no macro (which may
/// make the value). Without a default: warning KC07 each, naming the source
/// keys of the section that no target uses, the close names first. With a
/// default, only where such a source key has a close name, as a misspelt
/// key does: warning KC20 (constants such as record codes only ever get
/// their default).
void checkTargetKeys(const DataTypeDefinitions& definitions, Findings& findings);

/// Commands of the CMD table (`commands`, each with its table entry) that
/// the data type's source or one of its targets has a section for, while
/// another target lacks it: the engine fails their records (UM12). Error
/// KC21 each, at the CMD entry of `headerFile`.
void checkCommandSections(const DataTypeDefinitions& definitions,
                          const std::vector<TableEntry>& commands, const std::string& headerFile,
                          Findings& findings);

/// Target sections that no command reaches: a record's command (the CMD
/// table's value, exactly as written) names the section it is translated
/// by. `commands` are those of every translation that uses the target.
/// Warning KC09 at the first rule of each.
void checkTargetSections(const TargetProtocol& target, const std::set<std::string>& commands,
                         Findings& findings);

/// Source rules of a section whose key no target of `targets` reads (and
/// that the engine does not read as a record value either). Note KC08.
void checkUnreadSourceKeys(const SourceProtocol& source,
                           const std::vector<const TargetProtocol*>& targets, Findings& findings);

/// Log rules whose macro can fail on a log line while sections follow: a
/// failing test ends the trying of the later sections for that line.
/// `settings` are those of "vexo.ini", which g() reads. Warning KC10 each.
void checkLogSections(const LogProtocol& log, const common::IniSettings& settings,
                      Findings& findings);

}  // namespace engine
