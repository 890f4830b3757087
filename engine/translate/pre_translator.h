#pragma once

#include "common/text_line_list.h"
#include "engine/base/record_set.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/translation_context.h"

namespace engine {

/// The first stage of a translation: recognises each command of a source
/// file by its header, finds its data type (DATATYPE table) and command
/// (CMD table, or "ANSWER" for answers without a CMD field), joins its
/// continuation lines (MAP table) and appends one record per command.
class PreTranslator {
 public:
  PreTranslator(const TranslationContext& context, RecordSet& records, HeaderProtocol& header)
      : context_(context), records_(records), header_(header) {}

  /// False at the first line that fails (UM2 for a data type, UM3 for a
  /// command, or a header that does not parse or split); records appended
  /// before it stay.
  bool preTranslate(const common::TextLineList& lines);
  /// The same for the lines from `next` on, until `most` records are
  /// appended or the lines end; `next` moves past the lines taken (a
  /// command with continuation lines is taken whole).
  bool preTranslate(const common::TextLineList& lines, std::size_t& next, std::size_t most);

 private:
  bool commandOf(std::string& command) const;
  /// Appends the record of the command at `lines[i]`; `i` ends on its
  /// last line.
  bool preTranslateOne(const common::TextLineList& lines, std::size_t& i);

  const TranslationContext& context_;
  RecordSet& records_;
  HeaderProtocol& header_;
};

}  // namespace engine
