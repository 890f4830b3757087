// The first stage of a translation: a header definition, a NUL, then the
// lines of a source file. The first byte picks the direction (even: from
// the back office, odd: an answer from a sub-driver). Any header and lines
// end in records or a failure at the first bad line, never a crash or a
// hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text_line_list.h"
#include "engine/base/record_set.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/translation_context.h"
#include "engine/translate/pre_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t end = bytes.find('\0');
  if (end == std::string_view::npos) return 0;
  common::TextLineList headerLines;
  common::TextLineList::splitLines(bytes.substr(0, end), headerLines);
  engine::HeaderProtocol header;
  header.setFileName("header.def");
  if (!header.read(headerLines)) return 0;
  engine::TranslationContext context;
  if (data[0] % 2 == 1) {
    context.direction = 0;
    context.subDriverTag = "net";
  }
  common::TextLineList sourceLines;
  common::TextLineList::splitLines(bytes.substr(end + 1), sourceLines);
  engine::RecordSet records;
  engine::PreTranslator(context, records, header).preTranslate(sourceLines);
  return 0;
}
