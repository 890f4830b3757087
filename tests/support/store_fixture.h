#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/text_line_list.h"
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

/// A store folder, made the current folder, with the run log captured.
class StoreFixture {
 public:
  StoreFixture() { store.enter(); }

  /// Copies tests/fixtures/<name> of the source tree into the store.
  void copyFixture(const std::string& name) {
    store.copyIn(std::string(KELVRA_SOURCE_DIR) + "/tests/fixtures/" + name);
  }

  /// Writes a file of the store (a name such as ".\\protocol\\bo\\x.def") as CR LF lines.
  void writeLines(const std::string& name, std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    store.write(platform::toOsPath(name), bytes);
  }

  TempFolder store;
  RunLogCapture log;
};

}  // namespace testing_support
