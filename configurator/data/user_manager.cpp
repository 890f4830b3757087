#include "configurator/data/user_manager.h"

#include <sodium.h>

#include <cstdio>

#include "common/profile_file.h"

namespace configurator {

namespace {

// The old settings value held at most 79 characters; a hash is longer.
constexpr std::size_t kLongestSetting = 255;
constexpr std::string_view kHashPrefix = "$argon2";

// Equal texts, compared in a time that does not tell how much of them matched.
bool sameText(std::string_view a, std::string_view b) {
  unsigned char differ = a.size() == b.size() ? 0 : 1;
  std::size_t length = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    differ |= static_cast<unsigned char>(x ^ y);
  }
  return differ == 0;
}

std::string signedHex(unsigned char byte) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x",
                static_cast<unsigned>(static_cast<int>(static_cast<signed char>(byte))));
  return text;
}

std::optional<std::string> hashOf(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;  // out of memory
  }
  return std::string(hash);
}

}  // namespace

std::optional<std::string> scramblePassword(std::string_view password, int key) {
  if (password.empty() || key < 1 || key > 255) return std::nullopt;
  char keyText[8];
  std::snprintf(keyText, sizeof keyText, "%03d", key);
  std::string text = keyText;
  unsigned char checksum = 0;
  for (std::size_t i = 0; i < password.size(); ++i) {
    unsigned char next =
        i + 1 < password.size() ? static_cast<unsigned char>(password[i + 1]) : checksum;
    auto out = static_cast<unsigned char>(static_cast<unsigned char>(password[i]) ^ key ^ next);
    checksum ^= out;
    text += signedHex(out);
  }
  return text + signedHex(checksum);
}

CUserManager::CUserManager(std::string settingsPath, std::string factoryPassword,
                           std::string serviceCode)
    : settingsPath_(std::move(settingsPath)),
      factoryPassword_(std::move(factoryPassword)),
      serviceCode_(std::move(serviceCode)) {
  // Safe to call more than once; fails only when no random source exists,
  // and then no password can be hashed or checked against a hash.
  hashing_ = sodium_init() >= 0;
}

std::string CUserManager::storedPassword() const {
  return common::ProfileFile::readText(settingsPath_, "users", "sysop", "", kLongestSetting);
}

bool CUserManager::checks(UserLevel level, std::string_view entered) const {
  if (level == UserLevel::Service) return sameText(entered, serviceCode_);
  if (level != UserLevel::SystemOperator) return true;
  std::string stored = storedPassword();
  if (stored.empty()) return sameText(entered, factoryPassword_);
  if (stored.rfind(kHashPrefix, 0) == 0) {
    // Only a hash with the costs we write is checked: the costs stand in
    // the stored text, and a changed file could ask for gigabytes and hours.
    return hashing_ &&
           crypto_pwhash_str_needs_rehash(stored.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0 &&
           crypto_pwhash_str_verify(stored.c_str(), entered.data(), entered.size()) == 0;
  }
  // The old scrambled form carries its key in its first three figures.
  int key = std::atoi(stored.substr(0, 3).c_str());
  std::optional<std::string> scrambled = scramblePassword(entered, key);
  return scrambled && sameText(*scrambled, stored);
}

bool CUserManager::logIn(UserLevel level, std::string_view password) {
  level_ = checks(level, password) ? level : UserLevel::None;
  return level_ != UserLevel::None;
}

CUserManager::Change CUserManager::changePassword(std::string_view current,
                                                  std::string_view replacement,
                                                  std::string_view again) {
  if (!elevated() || !checks(level_, current)) return Change::CurrentWrong;
  if (replacement.empty() || replacement != again) return Change::NewMismatch;
  std::optional<std::string> hash = hashing_ ? hashOf(replacement) : std::nullopt;
  common::ProfileFile settings;
  if (!hash || !settings.load(settingsPath_)) return Change::NotWritten;
  settings.setValue("users", "sysop", *hash);
  // The file keeps its mode; one made to hold the hash is its owner's only.
  return settings.save(settingsPath_, 0600) ? Change::Done : Change::NotWritten;
}

}  // namespace configurator
