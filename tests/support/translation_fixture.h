#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/text_line_list.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/source_protocol_manager.h"
#include "engine/protocol/target_protocol_manager.h"
#include "engine/run/record_set.h"
#include "engine/translate/inspector.h"
#include "engine/translate/pre_translator.h"
#include "engine/translate/translator.h"
#include "platform/file_system.h"
#include "tests/support/run_log_capture.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// Lines as a line list, numbered from 1.
inline common::TextLineList linesOf(std::initializer_list<std::string> texts) {
  common::TextLineList lines;
  std::int32_t number = 0;
  for (const std::string& text : texts) lines.append(common::TextLine{++number, text});
  return lines;
}

/// A store folder, made the current folder, with the translation stages of
/// one back-office->sub-driver translation built on it (without a processor).
class TranslationFixture {
 public:
  TranslationFixture() { store.enter(); }

  /// Copies tests/fixtures/<name> of the source tree into the store.
  void copyFixture(const std::string& name) {
    std::filesystem::copy(std::string(KELVRA_SOURCE_DIR) + "/tests/fixtures/" + name, store.path(),
                          std::filesystem::copy_options::recursive);
  }

  /// Writes a file of the store (a name such as ".\\protocol\\bo\\x.def") as CR LF lines.
  void writeLines(const std::string& name, std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    store.write(platform::toOsPath(name), bytes);
  }

  /// Runs pre-translation, source loading, inspection, the sub-driver
  /// assignment (every record to `subDriver`), target loading and
  /// translation; false at the first stage that fails.
  bool translate(std::initializer_list<std::string> input, const std::string& subDriver = "skap") {
    common::TextLineList headerLines;
    std::string headerFile = ".\\protocol\\" + context.callerMode + "\\header.def";
    if (!common::TextLineList::readFile(headerFile, headerLines)) return false;
    header.read(headerLines);
    header.setFileName("header.def");
    if (!preTranslator.preTranslate(linesOf(input))) return false;
    if (!sources.loadAll()) return false;
    if (context.direction == 1) {
      if (!inspector.inspect()) return false;
      for (engine::DataRecord& record : records) record.setSubDriver(subDriver);
    }
    if (!targets.loadAll()) return false;
    return translator.translate();
  }

  TempFolder store;
  RunLogCapture log;
  engine::TranslationContext context;
  engine::RecordSet records;
  engine::HeaderProtocol header;
  engine::SourceProtocolManager sources{context, records};
  engine::TargetProtocolManager targets{context, records};
  engine::PreTranslator preTranslator{context, records, header};
  engine::Inspector inspector{records, header, sources};
  engine::Translator translator{context, records, sources, targets, header};
};

}  // namespace testing_support
