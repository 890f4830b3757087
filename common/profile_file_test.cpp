/*
 * Exercises ProfileFile on real files in a temporary folder: lookups, a save that changes nothing,
 * and saves after setValue. The saving tests compare the whole file byte for byte, so a lost
 * comment, a moved line or a wrong line end shows up.
 */
#include "common/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace common {
namespace {

// Sample with the awkward cases: a key given twice in different case, quoted blanks, one line
// ended by LF alone, and a second section whose name differs from the first only in case.
const char* const kFile =
    "; texts a shop may translate\r\n"
    "[Strings]\r\n"
    "AbortButton = Stop \r\n"
    "WindowCaption=\"  Quoted  \"\r\n"
    "abortbutton=second\r\n"
    "\r\n"
    "[Other]\r\n"
    "Key=1\n"
    "[strings]\r\n"
    "Late=never found\r\n";

TEST(ProfileFileTest, LooksUpAsThePrivateProfileFunctionsDid) {
  testing_support::TempFolder folder;
  folder.write("a.ini", kFile);
  ProfileFile profile;
  ASSERT_TRUE(profile.load(folder.file("a.ini")));
  EXPECT_EQ(profile.value("STRINGS", "abortbutton"), "Stop");  // first match, trimmed
  EXPECT_EQ(profile.value("Strings", "WindowCaption"), "  Quoted  ");
  EXPECT_EQ(profile.value("other", "KEY"), "1");  // a line ended by LF alone
  // "Late" stands only in the second [strings], which is not searched.
  EXPECT_EQ(profile.value("Strings", "Late"), std::nullopt);
  EXPECT_EQ(profile.value("Missing", "Key"), std::nullopt);
  // "Stop" is cut to its first 3 characters; the fallback "Abort" is not used because the key
  // exists.
  EXPECT_EQ(profile.text("Strings", "AbortButton", "Abort", 3), "Sto");
  EXPECT_EQ(profile.text("Strings", "CannotStart", "default", 80), "default");
  EXPECT_EQ(ProfileFile::readText(folder.file("none.ini"), "Strings", "X", "fallback", 80),
            "fallback");
}

// The file holds the system operator's password hash: an administrator
// may have made it readable by its owner only.
TEST(ProfileFileTest, ASaveKeepsTheModeAndLeavesAnUnchangedFileAlone) {
  testing_support::TempFolder folder;
  folder.write("a.ini", "[users]\nsysop=hash\n");
  ASSERT_EQ(::chmod(folder.file("a.ini").c_str(), 0600), 0);
  ProfileFile profile;
  ASSERT_TRUE(profile.load(folder.file("a.ini")));
  // The lines in memory equal those on disk, so the LF ends stay; the save after setValue turns
  // them all into CR LF.
  ASSERT_TRUE(profile.save(folder.file("a.ini")));
  EXPECT_EQ(folder.read("a.ini"), "[users]\nsysop=hash\n") << "nothing changed, nothing written";
  profile.setValue("users", "sysop", "other");
  ASSERT_TRUE(profile.save(folder.file("a.ini")));
  EXPECT_EQ(folder.read("a.ini"), "[users]\r\nsysop=other\r\n");
  struct stat info;
  ASSERT_EQ(::stat(folder.file("a.ini").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ProfileFileTest, WritingKeepsCommentsOrderAndCrLf) {
  testing_support::TempFolder folder;
  folder.write("a.ini", kFile);
  ProfileFile profile;
  ASSERT_TRUE(profile.load(folder.file("a.ini")));
  profile.setValue("strings", "ABORTBUTTON", "Halt");  // rewritten in place, as named
  profile.setValue("Other", "New", "2");               // after the section's last entry
  profile.setValue("Files", "inputfile", "in.txt");    // a new section at the end
  ASSERT_TRUE(profile.save(folder.file("a.ini")));
  // "Key=1" ended in LF alone before and now ends in CR LF, since loading strips line ends and
  // saving adds its own.
  EXPECT_EQ(folder.read("a.ini"),
            "; texts a shop may translate\r\n"
            "[Strings]\r\n"
            "ABORTBUTTON=Halt\r\n"
            "WindowCaption=\"  Quoted  \"\r\n"
            "abortbutton=second\r\n"
            "\r\n"
            "[Other]\r\n"
            "Key=1\r\n"
            "New=2\r\n"
            "[strings]\r\n"
            "Late=never found\r\n"
            "[Files]\r\n"
            "inputfile=in.txt\r\n");
  // No file of this name may be left beside the saved one.
  EXPECT_FALSE(folder.exists("a.ini.new"));
}

}  // namespace
}  // namespace common
