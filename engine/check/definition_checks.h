#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/check/finding.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/log_protocol.h"
#include "engine/protocol/source_protocol.h"
#include "engine/protocol/target_protocol.h"

namespace engine {

/// One translation of a data type as the engine makes it: the header, the
/// source and the target definition it reads, and the commands (section
/// names, upper case) its records can carry.
struct TranslationDefinitions {
  const HeaderProtocol* header = nullptr;
  const SourceProtocol* source = nullptr;
  const TargetProtocol* target = nullptr;
  std::set<std::string> commands;
};

/// Target rules whose key nothing gives a value: not a record value, not a
/// header rule, not a source rule of the section, with no default and no
/// macro (which may make the value). Warning KC07 each.
void checkTargetKeys(const TranslationDefinitions& translation, Findings& findings);

/// Target sections that neither a source section of the same name nor a
/// command reaches. Warning KC09 at the first rule of each.
void checkTargetSections(const TranslationDefinitions& translation, Findings& findings);

/// Source rules of a section whose key no target of `targets` reads (and
/// that the engine does not read as a record value either). Note KC08.
void checkUnreadSourceKeys(const SourceProtocol& source,
                           const std::vector<const TargetProtocol*>& targets, Findings& findings);

/// Log rules whose macro can fail on a log line while sections follow: a
/// failing test ends the trying of the later sections for that line.
/// Warning KC10 each.
void checkLogSections(const LogProtocol& log, Findings& findings);

}  // namespace engine
