#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "engine/check/finding.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

/// One translation of a data type as the engine makes it: the header, the
/// source and the target definition it reads.
struct TranslationDefinitions {
  const HeaderProtocol* header = nullptr;
  const SourceProtocol* source = nullptr;
  const TargetProtocol* target = nullptr;
};

/// Target rules whose key nothing gives a value: not a record value, not a
/// header rule, not a source rule of the section, with no default and no
/// macro (which may make the value). Warning KC07 each.
void checkTargetKeys(const TranslationDefinitions& translation, Findings& findings);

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
