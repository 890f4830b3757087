/*
 * Checks the status line of selected codes, the flags they raise and the exit code that follows.
 * The line test reuses one status with every field filled, while the exit code test starts afresh
 * for each case, because a raised flag would carry over into the next one.
 */
#include "engine/base/run_status.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RunStatusTest, StatusLineTextsCarryTheirValues) {
  RunStatus status;
  // The fields hold different texts, so a form that picks the wrong field or order shows up. Line
  // and batch are numbers; batch 0 must still be printed.
  status.line = 12;
  status.section = "PLU";
  status.scale = "3";
  status.name = "plu.def";
  status.logFile = "l_skap_0.txt";
  status.attribute = "id";
  status.macro = "sl()";
  status.program = "skap";
  status.batch = 0;
  // Direction 0 must change UM codes only: UM12 appears in both directions, and US1 with 0 keeps
  // its S.
  struct Case {
    StatusCode code;
    int direction;
    const char* text;
  } cases[] = {
      {StatusCode::NotDefined, 1, "NOT DEFINED"},
      {StatusCode::UC2, 1, "UC2,3,PLU"},
      {StatusCode::UM1, 1, "UM1,PLU"},
      {StatusCode::UM8, 1, "UM8,id,12"},
      {StatusCode::UM9, 0, "UD9,sl(),PLU,plu.def"},
      {StatusCode::UM11, 1, "UM11,id"},
      {StatusCode::UM12, 0, "UD12,plu.def"},
      {StatusCode::UM12, 1, "UM12,plu.def"},
      {StatusCode::US1, 0, "US1,skap"},
      {StatusCode::US2, 0, "US2,3,skap"},
      {StatusCode::US4, 1, "US4,skap,plu.def"},
      {StatusCode::US7, 0, "US7"},
      {StatusCode::SOK, 0, "SOK,skap,0"},
      {StatusCode::SOTH, 0, "SOTH,skap,0,l_skap_0.txt,12"},
  };
  for (const Case& c : cases) {
    status.setDirection(c.direction);
    status.record(c.code);
    // Adds the number of the code to a failure, as the cases share this one check.
    EXPECT_EQ(status.text(), c.text) << static_cast<int>(c.code);
  }
}

TEST(RunStatusTest, FlagsFollowTheKindOfCodeAndStaySet) {
  RunStatus status;
  status.record(StatusCode::SOK);
  EXPECT_FALSE(status.userFlag());
  EXPECT_FALSE(status.systemFlag());
  status.record(StatusCode::SNOS);
  EXPECT_FALSE(status.userFlag());
  EXPECT_TRUE(status.systemFlag());
  // A later SOK must not take back the flag raised by SNOS.
  status.record(StatusCode::SOK);
  EXPECT_TRUE(status.systemFlag());
  status.record(StatusCode::UC1);
  EXPECT_TRUE(status.userFlag());

  // UC1 and US8 are the two ends of the user range and UM19 lies inside it. A fresh status per
  // code shows that the code itself raised the flag.
  for (StatusCode code : {StatusCode::UC1, StatusCode::UM19, StatusCode::US8}) {
    RunStatus fresh;
    fresh.record(code);
    EXPECT_TRUE(fresh.userFlag());
    EXPECT_FALSE(fresh.systemFlag());
  }
}

TEST(RunStatusTest, ExitCodeFromFlags) {
  // The sequence result passes through while no flag is set (3 stays 3), but SOTH turns 2 into 5.
  // In the last case US2 gives 4 although SNOS was recorded first.
  struct Case {
    std::vector<StatusCode> recorded;
    int sequenceResult;
    int exitCode;
  } cases[] = {
      {{}, 0, 0},
      {{}, 3, 3},
      {{StatusCode::SOK}, 0, 0},
      {{StatusCode::SMEM}, 0, 5},
      {{StatusCode::SOTH}, 2, 5},
      {{StatusCode::US7}, 0, 4},
      {{StatusCode::SNOS, StatusCode::US2}, 0, 4},
  };
  for (const Case& c : cases) {
    RunStatus status;
    for (StatusCode code : c.recorded) status.record(code);
    EXPECT_EQ(chooseExitCode(status, c.sequenceResult), c.exitCode);
  }
}

}  // namespace
}  // namespace engine
