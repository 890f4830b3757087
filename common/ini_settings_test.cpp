/*
 * Checks how IniSettings sorts lines into headers, entries and others, and which value a lookup
 * finds when names repeat. Two tests build their settings through parsed, with ";" as the comment
 * mark; the last calls addLine directly to see the kind it returns for each line.
 */
#include "common/ini_settings.h"

#include <gtest/gtest.h>

namespace common {
namespace {

IniSettings parsed(std::initializer_list<const char*> lines) {
  TextLineList list;
  int number = 0;
  for (const char* text : lines) list.append(TextLine{++number, text});
  IniSettings settings;
  settings.parse(list);
  return settings;
}

TEST(IniSettingsTest, ParsesSectionsKeysAndValues) {
  IniSettings settings = parsed({
      "; a comment",
      "dropped=before any section",
      "  [ Store ]  ",
      "name = Corner Shop ",
      "Quoted=\"a=b, c\"",
      "k=v1=v2",
      "escaped=\"tab\\x09end\\\\\"",
      "empty=",
      "no equals sign here",
      "[other]",
      "NAME=second",
      "Extra=1",
  });
  // The entry before the first header makes no section, so the twelve lines leave two.
  ASSERT_EQ(settings.sections().size(), 2u);
  EXPECT_EQ(settings.sections()[0].name, "STORE");
  EXPECT_EQ(settings.sections()[1].name, "OTHER");
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"name", "Corner Shop"},   {"QUOTED", "a=b, c"}, {"K", "v1"},
      {"escaped", "tab\tend\\"}, {"empty", ""},        {"extra", "1"},
  };
  // Keys are given in mixed case because find converts them. "name" stands in both sections, and
  // the value from the first is expected.
  for (const Case& c : cases) {
    const std::string* value = settings.find(c.key);
    ASSERT_NE(value, nullptr) << c.key;
    EXPECT_EQ(*value, c.value) << c.key;
  }
  EXPECT_EQ(settings.find("dropped"), nullptr);
  EXPECT_EQ(settings.find("missing"), nullptr);
}

TEST(IniSettingsTest, FirstPairAndFirstSectionWin) {
  IniSettings settings = parsed({"[A]", "x=1", "x=2", "[B]", "x=3", "y=4", "[A]", "y=5"});
  // A repeated header adds an empty section; its pairs go to the first section of that name.
  ASSERT_EQ(settings.sections().size(), 3u);
  EXPECT_TRUE(settings.sections()[2].pairs.empty());
  EXPECT_EQ(*settings.find("x"), "1");
  // y=5 is the last line but belongs to the first [A], which comes before [B] with its y=4.
  EXPECT_EQ(*settings.find("y"), "5");
  EXPECT_EQ(*settings.value("B", "Y"), "4");
  EXPECT_EQ(settings.value("B", "y"), nullptr);  // exact lookup
  EXPECT_EQ(settings.value("b", "Y"), nullptr);
}

TEST(IniSettingsTest, WhatCountsAsASectionHeader) {
  IniSettings settings;
  EXPECT_EQ(settings.addLine("[]", ';'), IniSettings::LineKind::Other);
  EXPECT_EQ(settings.addLine("[x", ';'), IniSettings::LineKind::Other);
  EXPECT_EQ(settings.addLine("[a]", ';'), IniSettings::LineKind::SectionHeader);
  // Text after the "]" is ignored; the name between the brackets is trimmed and put in upper case.
  EXPECT_EQ(settings.addLine("[ b c ] trailing", ';'), IniSettings::LineKind::SectionHeader);
  EXPECT_EQ(settings.sections().back().name, "B C");
  EXPECT_EQ(settings.addLine("# x=1", '#'), IniSettings::LineKind::Other);
  // The same line is an entry once "#" is not the comment mark.
  EXPECT_EQ(settings.addLine("# x=1", ';'), IniSettings::LineKind::Entry);
  // The only "=" is inside quotes, so the first token uses up the whole line.
  EXPECT_EQ(settings.addLine("\"a=b\"", ';'), IniSettings::LineKind::Other);
}

}  // namespace
}  // namespace common
