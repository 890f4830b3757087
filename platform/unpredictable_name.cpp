/*
 * Builds a 13-character suffix, drawing each character after the dot through std::random_device.
 */
#include "platform/unpredictable_name.h"

#include <random>

namespace platform {

std::string unpredictableSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  // sizeof counts the closing NUL: 63 - 2 = 61, the index of '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix = ".";
  for (int i = 0; i < 12; ++i) suffix.push_back(kLetters[pick(random)]);
  return suffix;
}

}  // namespace platform
