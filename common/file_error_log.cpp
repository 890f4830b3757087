/*
 * Passes each file error text to one replaceable sink, which is printLine until another is set;
 * null brings printLine back.
 */
#include "common/file_error_log.h"

#include <cstdio>

namespace common {

namespace {

void printLine(const std::string& text) { std::printf("%s\n", text.c_str()); }

FileErrorSink g_sink = printLine;

}  // namespace

void setFileErrorSink(FileErrorSink sink) { g_sink = sink != nullptr ? sink : printLine; }

void reportFileError(const std::string& text) { g_sink(text); }

}  // namespace common
