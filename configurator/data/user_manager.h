#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace configurator {

/// Who is logged in, and what they may do: level 0 edits what the pages
/// leave open to everyone, levels 1 (the system operator, with the
/// administrator password) and 2 (the service user, with the service code)
/// edit everything.
enum class UserLevel { None = -1, Standard = 0, SystemOperator = 1, Service = 2 };

/// The old stored form of a password: a three-figure key, then each
/// character XOR the key XOR the next character (the running checksum for
/// the last), in hexadecimal as signed bytes ("ffffff" before a byte above
/// 7F), then the checksum. Nothing for an empty password.
std::optional<std::string> scramblePassword(std::string_view password, int key);

/// Passwords of the configuration program. The administrator password is
/// kept in "users"/"sysop" of the settings file as an argon2id hash with
/// its own salt; a value of the old scrambled form (which is reversible,
/// so in effect the password in the clear) is still accepted at login and
/// gives way to a hash when the password is next changed. The factory
/// administrator password (used while none is stored) and the service code
/// are given by the build. Every comparison takes the same time whatever
/// the texts hold.
class CUserManager {
 public:
  CUserManager(std::string settingsPath, std::string factoryPassword, std::string serviceCode);

  UserLevel level() const { return level_; }
  bool elevated() const {
    return level_ == UserLevel::SystemOperator || level_ == UserLevel::Service;
  }

  /// Logs in at `level`; the system operator and the service user need
  /// their password. False (and no one logged in) when it does not check.
  bool logIn(UserLevel level, std::string_view password);

  enum class Change { Done, CurrentWrong, NewMismatch, NotWritten };
  /// Changes the administrator password: the current one must check for
  /// the level logged in, the new one be given twice and not be empty.
  Change changePassword(std::string_view current, std::string_view replacement,
                        std::string_view again);

 private:
  bool checks(UserLevel level, std::string_view entered) const;
  std::string storedPassword() const;

  std::string settingsPath_;
  std::string factoryPassword_;
  std::string serviceCode_;
  UserLevel level_ = UserLevel::None;
  bool hashing_ = false;
};

}  // namespace configurator
