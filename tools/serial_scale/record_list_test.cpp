/*
 * Tests the record list through its public calls. Each row of a table loads a text into a fresh
 * list, takes some lines and compares what one request then gets. A separate test covers what the
 * table does not look at: the result of take, and the text written back.
 */
#include "tools/serial_scale/record_list.h"

#include <gtest/gtest.h>

namespace scale_sim {
namespace {

using Lines = std::vector<std::string>;

// A list loaded with `held`, given `taken` as a selecting run's lines:
// what a run asking `request` gets.
struct Case {
  // Printed when the row fails; EXPECT_EQ lets the remaining rows run, so one run can report
  // several names.
  const char* name;
  PluCodes codes;
  // Text in the form of a records file, so each row goes through load before any line is taken.
  const char* held;
  Lines taken;
  const char* request;
  Lines answer;
};

// Answers are compared in order: in the first row, PLU 1 must stay ahead of PLU 2 after its second
// write.
const Case kCases[] = {
    {"a write adds, a second write of the number replaces in place",
     kLq30Codes,
     "",
     {"51;1;A;100;1", "51;2;B;200;1", "51;1;A NEW;150;1"},
     "50;0",
     {"51;1;A NEW;150;1", "51;2;B;200;1"}},
    {"numbers compare as numbers",
     kLq30Codes,
     "51;7;A;1;1\n",
     {"51;007;B;2;1"},
     "50;7",
     {"51;007;B;2;1"}},
    {"a read of one number gets that PLU alone",
     kLq30Codes,
     "51;1;A;1;1\n51;2;B;2;1\n",
     {},
     "50;2",
     {"51;2;B;2;1"}},
    {"a read of a PLU not held gets nothing", kLq30Codes, "51;1;A;1;1\n", {}, "50;3", {}},
    {"a delete removes that PLU only",
     kLq30Codes,
     "51;1;A;1;1\n51;2;B;2;1\n",
     {"55;1", "55;9"},
     "50;0",
     {"51;2;B;2;1"}},
    {"delete 0 removes every PLU, other records stay",
     kLq30Codes,
     "51;1;A;1;1\nSALES 12\n51;2;B;2;1\n",
     {"55;0"},
     "50;0",
     {"SALES 12"}},
    {"other lines change nothing",
     kLq30Codes,
     "51;1;A;1;1\n",
     {"56;1;1;A", "59;1;ANN"},
     "50;0",
     {"51;1;A;1;1"}},
    {"a word, no number or another code asks for every record",
     kLq30Codes,
     "REC ONE\n51;1;A;1;1\n",
     {},
     "50;ALL",
     {"REC ONE", "51;1;A;1;1"}},
    {"another polling code",
     kLq30Codes,
     "REC ONE\n51;1;A;1;1\n",
     {},
     "52;1",
     {"REC ONE", "51;1;A;1;1"}},
    {"a later line of a file replaces an earlier one of its PLU; CR LF and a last line "
     "without its end",
     kLq30Codes,
     "51;1;A;1;1\r\n\r\n51;1;B;1;1\r\nLAST",
     {},
     "50;0",
     {"51;1;B;1;1", "", "LAST"}},
    {"SKAP's codes",
     kSkapCodes,
     "0101;5;A;1;1\n",
     {"0101;6;B;2;1", "0102;5", "51;7;C;3;1"},
     "0200;0",
     {"0101;6;B;2;1"}},
};

TEST(RecordListTest, WhatARunGetsAfterTheLinesTaken) {
  for (const Case& c : kCases) {
    RecordList list(c.codes);
    list.load(c.held);
    // The result of take is left aside here, so rows may mix lines it accepts with lines it turns
    // down.
    for (const std::string& line : c.taken) list.take(line);
    EXPECT_EQ(list.answerTo(c.request), c.answer) << c.name;
  }
}

TEST(RecordListTest, TellsThePluLinesAndWritesWhatItHolds) {
  RecordList list(kLq30Codes);
  list.load("SALES 12\r\n51;1;A;1;1");
  EXPECT_TRUE(list.take("51;2;B;2;1"));
  EXPECT_TRUE(list.take("55;9"));  // a delete of a PLU not held
  EXPECT_FALSE(list.take("59;1;ANN"));
  // A read code is known to the list but changes nothing, so take turns it down like an unknown
  // one.
  EXPECT_FALSE(list.take("50;0"));
  // Both loaded lines come back ended by LF, though one came with CR LF and the other with no end.
  EXPECT_EQ(list.text(), "SALES 12\n51;1;A;1;1\n51;2;B;2;1\n");
}

}  // namespace
}  // namespace scale_sim
