/*
 * Fetches each window text by its key from one section of the settings file, handing over the
 * built-in default and a length limit with every read.
 */
#include "indicator/indicator_texts.h"

#include "common/profile_file.h"

namespace indicator {

namespace {

// The longest values the old read buffers kept (80 and 240 bytes).
constexpr std::size_t kShortText = 79;
// One byte of each buffer is taken by the closing zero: 240 - 1 = 239.
constexpr std::size_t kLongText = 239;

}  // namespace

std::string IndicatorTexts::abortButton() const {
  return common::ProfileFile::readText(path_, "Strings", "AbortButton", "Abort", kShortText);
}

std::string IndicatorTexts::windowCaption() const {
  return common::ProfileFile::readText(path_, "Strings", "WindowCaption",
                                       "VEXO Kelvra - Progress Indicator", kShortText);
}

std::string IndicatorTexts::cannotStart() const {
  return common::ProfileFile::readText(
      path_, "Strings", "CannotStart",
      "Can't start the VEXO Kelvra. Probably the file 'kelvra.exe' is missing.", kLongText);
}

}  // namespace indicator
