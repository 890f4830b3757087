/*
 * These tests check CUserManager's password handling on a real settings file in a temporary
 * folder: the old scrambled form, logging in at each level, and changing the administrator
 * password. The fixture writes an empty "sysop", so its tests begin with the factory password, and
 * some then overwrite the file with another stored form. The manager reads the file afresh at each
 * system operator check, so the same object sees such a rewrite at once.
 */
#include "configurator/data/user_manager.h"

#include <gtest/gtest.h>

#include "common/profile_file.h"
#include "tests/support/temp_folder.h"

namespace configurator {
namespace {

TEST(ScramblePasswordTest, TheOldFormByteForByte) {
  // 'a' ^ 1 ^ 'b' = 02, 'b' ^ 1 ^ checksum 02 = 61, checksum 02 ^ 61 = 63.
  EXPECT_EQ(scramblePassword("ab", 1), "001026163");
  // A byte above 7F is written as a widened signed byte: eight figures.
  EXPECT_EQ(scramblePassword("\xE9", 1), "001ffffffe8ffffffe8");
  // Login leans on this: with no scrambled text to compare, an empty entry cannot match a stored
  // password of the old form.
  EXPECT_EQ(scramblePassword("", 1), std::nullopt);
}

class UserManagerTest : public ::testing::Test {
 protected:
  UserManagerTest() : users_(folder_.file("VexoGui.ini"), "factory-pw", "123456") {
    // Writing the file after users_ is built works because the manager's constructor only keeps
    // the path. The comment line and the line ends matter to the test that looks at the whole file
    // after a change.
    folder_.write("VexoGui.ini", "; settings\r\n[users]\r\nsysop=\r\n");
  }
  std::string stored() const {
    return common::ProfileFile::readText(folder_.file("VexoGui.ini"), "users", "sysop", "", 255);
  }

  // Must stay above users_: members are built in the order they are declared, and users_ takes its
  // path from the folder.
  testing_support::TempFolder folder_;
  CUserManager users_;
};

TEST_F(UserManagerTest, LevelsAndTheirPasswords) {
  EXPECT_TRUE(users_.logIn(UserLevel::Standard, ""));
  EXPECT_FALSE(users_.elevated());
  // A failed login also ends the one before it, so the level falls from Standard to None.
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "factory-p"));
  EXPECT_EQ(users_.level(), UserLevel::None);
  EXPECT_TRUE(users_.logIn(UserLevel::SystemOperator, "factory-pw"));  // none stored yet
  EXPECT_TRUE(users_.logIn(UserLevel::Service, "123456"));
  EXPECT_FALSE(users_.logIn(UserLevel::Service, "factory-pw"));
}

TEST_F(UserManagerTest, AChangedPasswordIsStoredAsAHash) {
  ASSERT_TRUE(users_.logIn(UserLevel::SystemOperator, "factory-pw"));
  // The current password is checked before the new pair, and neither refusal writes anything, so
  // "factory-pw" still counts as the current one in the calls that follow.
  EXPECT_EQ(users_.changePassword("wrong", "new-pw", "new-pw"), CUserManager::Change::CurrentWrong);
  EXPECT_EQ(users_.changePassword("factory-pw", "new-pw", "other"),
            CUserManager::Change::NewMismatch);
  EXPECT_EQ(users_.changePassword("factory-pw", "", ""), CUserManager::Change::NewMismatch);
  ASSERT_EQ(users_.changePassword("factory-pw", "new-pw", "new-pw"), CUserManager::Change::Done);
  EXPECT_EQ(stored().rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(stored().find("new-pw"), std::string::npos);
  // The comment and the section line must come through the change untouched; only the value of
  // "sysop" is replaced.
  EXPECT_EQ(folder_.read("VexoGui.ini").rfind("; settings\r\n[users]\r\nsysop=$argon2id$", 0), 0u);
  EXPECT_TRUE(users_.logIn(UserLevel::SystemOperator, "new-pw"));
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "factory-pw"));
}

// The hash passes the cost check because its m=65536 (KiB) and t=2 equal libsodium's interactive
// limits. With other limits in checks(), it would be refused even for the right password.
TEST_F(UserManagerTest, AHashStoredOnAnotherSystemLogsIn) {
  // Made on Linux for "shop-pw": the same settings file serves on Windows.
  folder_.write("VexoGui.ini",
                "[users]\r\nsysop=$argon2id$v=19$m=65536,t=2,p=1$5lwbwTuiJ/IElWIS7edXaQ$"
                "pGiad+WXEU74vbP6nA6+OYlrNcbvtTuGPtAQBPlxMdU\r\n");
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "shop-pX"));
  EXPECT_TRUE(users_.logIn(UserLevel::SystemOperator, "shop-pw"));
}

TEST_F(UserManagerTest, AStoredHashAskingForOtherCostsIsRefusedUnchecked) {
  ASSERT_TRUE(users_.logIn(UserLevel::SystemOperator, "factory-pw"));
  ASSERT_EQ(users_.changePassword("factory-pw", "new-pw", "new-pw"), CUserManager::Change::Done);
  // The same hash with 2^32 passes written in: checking it would not end.
  std::string hash = stored();
  std::size_t costs = hash.find("$m=");
  // The search starts one past the "$" of "$m=", so it finds the "$" that ends the costs. Only the
  // text between the two is replaced; salt and hash stay as they were.
  std::size_t salt = hash.find('$', costs + 1);
  ASSERT_NE(salt, std::string::npos);
  hash.replace(costs, salt - costs, "$m=65536,t=4294967295,p=1");
  folder_.write("VexoGui.ini", "[users]\r\nsysop=" + hash + "\r\n");
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "new-pw"));
  // The text still begins with "$argon2", so it takes the hash branch, where needs_rehash reports
  // an error rather than 0 and the login fails before any verifying.
  folder_.write("VexoGui.ini", "[users]\r\nsysop=$argon2id$garbage\r\n");
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "new-pw"));
}

TEST_F(UserManagerTest, AnOldScrambledPasswordLogsInUntilItIsChanged) {
  // Key 77 puts "077" in front, which checks() reads back to scramble the entry in the same way.
  // Taking the value directly is fine here, since the password is not empty and the key lies
  // within 1 to 255.
  folder_.write("VexoGui.ini", "[users]\r\nsysop=" + *scramblePassword("old-pw", 77) + "\r\n");
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "old-pX"));
  ASSERT_TRUE(users_.logIn(UserLevel::SystemOperator, "old-pw"));
  ASSERT_EQ(users_.changePassword("old-pw", "next", "next"), CUserManager::Change::Done);
  EXPECT_EQ(stored().rfind("$argon2id$", 0), 0u);
  EXPECT_FALSE(users_.logIn(UserLevel::SystemOperator, "old-pw"));
}

TEST_F(UserManagerTest, OnlyAnElevatedUserChangesThePasswordAndAFailedWriteSaysSo) {
  ASSERT_TRUE(users_.logIn(UserLevel::Standard, ""));
  // A Standard login passes without a password, so it is the elevated() test in changePassword()
  // that refuses here.
  EXPECT_EQ(users_.changePassword("", "x", "x"), CUserManager::Change::CurrentWrong);
  // With no file there, the stored password reads as empty and the factory one logs in; only the
  // change, which needs the file, fails.
  CUserManager elsewhere(folder_.file("no/such/VexoGui.ini"), "factory-pw", "123456");
  ASSERT_TRUE(elsewhere.logIn(UserLevel::SystemOperator, "factory-pw"));
  EXPECT_EQ(elsewhere.changePassword("factory-pw", "x", "x"), CUserManager::Change::NotWritten);
}

}  // namespace
}  // namespace configurator
