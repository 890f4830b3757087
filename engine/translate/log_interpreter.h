#pragma once

#include "common/text_line_list.h"
#include "engine/protocol/log_protocol.h"

namespace engine {

/// Turns a sub-driver's log lines into status lines: each line is tried
/// against the log protocol's sections in file order; a matching section
/// named SOK, SMEM or SNOS records that code, EXCLUDE only writes a debug
/// line, and a line that no section matches records SOTH.
class LogInterpreter {
 public:
  explicit LogInterpreter(LogProtocol& protocol) : protocol_(protocol) {}

  /// An empty log gives one SOK. Never fails.
  bool interpret(const common::TextLineList& lines);

 private:
  enum class Match { NoSection, NoMatch, Matched };
  /// Whether section `section` matches `line`: all its fields cut in turn,
  /// no macro rule answers other than "1", and at least one answers "1".
  Match matchSection(const common::TextLine& line, std::int32_t section);
  void interpretLine(const common::TextLine& line);

  LogProtocol& protocol_;
};

}  // namespace engine
