#pragma once

#include <initializer_list>
#include <string>

#include "common/text_line_list.h"
#include "engine/translate/inspector.h"
#include "engine/translate/pre_translator.h"
#include "engine/translate/translator.h"
#include "tests/support/protocol_fixture.h"

namespace testing_support {

/// A store folder, made the current folder, with the translation stages of
/// one back-office->sub-driver translation built on it (without a processor).
class TranslationFixture : public ProtocolFixture {
 public:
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

  engine::PreTranslator preTranslator{context, records, header};
  engine::Inspector inspector{records, header, sources};
  engine::Translator translator{context, records, sources, targets, header};
};

}  // namespace testing_support
