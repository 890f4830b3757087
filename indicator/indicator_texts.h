#pragma once

#include <string>

namespace indicator {

/// The texts a shop may translate, from section "Strings" of
/// "kelvra_ind.ini", read anew each time one is needed; a missing file or
/// key gives the default.
class IndicatorTexts {
 public:
  explicit IndicatorTexts(std::string settingsPath) : path_(std::move(settingsPath)) {}

  std::string abortButton() const;    ///< "Abort", at most 79 characters
  std::string windowCaption() const;  ///< at most 79 characters
  std::string cannotStart() const;    ///< at most 239 characters

 private:
  std::string path_;
};

}  // namespace indicator
