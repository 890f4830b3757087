// Whole engine runs on stores whose definitions hold the slips an
// integrator makes while adding a command: none may reach a scale as a
// wrong line, and each ends the run with a status line.
#include <gtest/gtest.h>

#include "tests/support/full_store.h"
#include "tests/support/program_runner.h"

namespace {

using testing_support::FullStore;
using testing_support::runProgram;
using Lines = std::vector<std::string>;

// A price change for scale 2 (served by lq), a write for scale 1 (skap).
const char* const kPriceChange = "01P8;;175;2";
const char* const kWriteForSkap = "01N7;APPLES;250;1";

// The test store with a price change command "P": the back office's
// plu.def and skap's target have its section; lq's target is the slip's.
void addPriceChange(FullStore& store, std::initializer_list<std::string> lqTarget) {
  store.lines("protocol/bo/header.def",
              {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
               "01=plu.def", "[CMD]", "N=WRITE", "P=PRICE"});
  store.lines("protocol/bo/plu.def",
              {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
               "3,price,PRICE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,", "[PRICE, r]",
               "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
               "3,price,PRICE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,"});
  store.lines("protocol/skap/plu.def",
              {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,",
               "3,text,PLUNAME,2,2,;,0,20,,,,,", "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,",
               "[PRICE, w]", "1,kind,KIND,2,1,1,1,1,,C,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
               "3,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
  store.lines("protocol/lq/plu.def", lqTarget);
}

TEST(EngineDefinitionSlipTest, ASlipInATargetSendsNothingAndFailsTheRun) {
  struct Case {
    const char* slip;
    std::initializer_list<std::string> lqTarget;
    const char* status;
  } cases[] = {
      {"a macro call with an argument too few",
       {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
        "3,text,PLUNAME,2,2,;,0,20,,,,,", "[PRICE, w]", "1,kind,KIND,2,1,1,1,1,,C,,,",
        "2,plu,PLUNR,1,2,;,1,9999,,,,,", "3,price,PRICE,1,2,\\r\\n,0,9999,,,,,acl(0)"},
       "UM9,invalid macro,PRICE,lq\\plu.def"},
      {"a rule line without its last comma",
       {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
        "3,text,PLUNAME,2,2,;,0,20,,,,,", "[PRICE, w]", "1,kind,KIND,2,1,1,1,1,,C,,,",
        "2,plu,PLUNR,1,2,;,1,9999,,,,", "3,price,PRICE,1,2,\\r\\n,0,9999,,,,,"},
       "UM11,macro"},
      {"no section for the command",
       {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
        "3,text,PLUNAME,2,2,;,0,20,,,,,"},
       "UM12,lq\\plu.def[PRICE]"},
  };
  for (const Case& c : cases) {
    FullStore store;
    addPriceChange(store, c.lqTarget);
    store.lines("input.txt", {kWriteForSkap, kPriceChange});
    EXPECT_EQ(runProgram("kelvra", store.path(), {}), 4) << c.slip;
    EXPECT_EQ(store.crLfLines("log.txt"), Lines{c.status}) << c.slip;
    EXPECT_FALSE(store.exists("calls.txt")) << c.slip << ": no sub-driver may start";
  }
}

// The same store without a slip sends both commands: the cases above fail
// for their slip alone.
TEST(EngineDefinitionSlipTest, WithoutTheSlipBothCommandsAreSent) {
  FullStore store;
  addPriceChange(
      store, {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
              "3,text,PLUNAME,2,2,\\r\\n,0,20,,,,,", "[PRICE, w]", "1,kind,KIND,2,1,1,1,1,,C,,,",
              "2,plu,PLUNR,1,2,;,1,9999,,,,,", "3,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
  store.lines("input.txt", {kWriteForSkap, kPriceChange});
  EXPECT_EQ(runProgram("kelvra", store.path(), {}), 0);
  EXPECT_EQ(store.read("lq/i_lq_0.txt"), "C8;175\r\n");
  EXPECT_EQ(store.read("skap/i_skap_0.txt"), "P7APPLES;250\r\n");
}

}  // namespace
