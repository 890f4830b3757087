// kelvra-check run from outside on the end-to-end test store: a clean store,
// one store per kind of finding, and the preview beside a real run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "tests/support/full_store.h"
#include "tests/support/program_runner.h"

namespace {

using testing_support::FullStore;
using testing_support::TempFolder;
using Lines = std::vector<std::string>;

// The exit code stays -1 when the program did not start or end in time, a value no test expects.
struct CheckRun {
  int exitCode = -1;
  std::string output;
};

// Runs kelvra-check in `store` with `arguments`, capturing its standard output.
CheckRun runCheck(const FullStore& store, const Lines& arguments) {
  // The captured output goes to a folder of its own, so out.txt does not become one more file in
  // the store being checked.
  TempFolder outside;
  // The shell is there only for the redirection. It takes the program path as $0 and the arguments
  // as $@, so they reach the program unsplit, and exec puts the program in the shell's place, so
  // the wait and the exit code are the program's own.
  Lines command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > \"" + outside.file("out.txt") + "\"",
                   testing_support::programPath("kelvra-check")};
  command.insert(command.end(), arguments.begin(), arguments.end());
  platform::ChildProcess child;
  CheckRun run;
  if (!child.start(command, store.path()) || !child.waitFor(60000)) return run;
  run.exitCode = child.exitCode();
  run.output = outside.read("out.txt");
  return run;
}

// "file:line: severity [code]" of every finding printed.
Lines findingsOf(const std::string& output) {
  // The first group is greedy over non-blanks and so takes the line number along: "config.cfg:4:
  // error: ... [KC11]" gives config.cfg:4, error and KC11. Findings on a whole file, without a
  // number, match as well.
  static const std::regex kFinding(R"(^(\S+): (note|warning|error): .* \[(KC\d\d)\]$)");
  Lines found;
  std::size_t start = 0;
  // Only text closed by a line feed counts as a line; an unfinished last line is passed over.
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    std::smatch match;
    std::string line = output.substr(start, end - start);
    if (std::regex_match(line, match, kFinding)) {
      found.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
    }
  }
  return found;
}

// The test store without its one intended fault (scale 4 of the unknown
// sub-driver "none", whose definitions nothing would read).
void makeClean(FullStore& store) {
  // Scales 1 and 3 share skap and scale 2 has lq, so both sub-drivers stay in use; later cases
  // rely on these three line numbers.
  store.setScales({"1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"",
                   "2,\"1\",\"T\",0,\"A\",0,0,\"lq\",\"two\"",
                   "3,\"2\",\"T\",0,\"A\",0,0,\"skap\",\"three\""});
  std::filesystem::remove_all(store.file("protocol/none"));
}

// A price change command "P": the back office's plu.def and skap's target
// have its section, lq's target only where `inLq`.
void addPriceChange(FullStore& store, bool inLq) {
  // P=PRICE is the seventh line of the file, the one the finding for a missing section points to.
  store.lines("protocol/bo/header.def",
              {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
               "01=plu.def", "[CMD]", "N=WRITE", "P=PRICE"});
  store.lines("protocol/bo/plu.def",
              {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
               "3,price,PRICE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,", "[PRICE, r]",
               "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,price,PRICE,1,2,;,0,9999,,,,,",
               "3,scale,SCALE,1,2,;,1,99,,,,,"});
  for (const char* tag : {"skap", "lq"}) {
    // lq then keeps the plu.def the store came with. The tag is made a string because == on two
    // char pointers would compare addresses.
    if (std::string(tag) == "lq" && !inLq) continue;
    store.lines(
        std::string("protocol/") + tag + "/plu.def",
        {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"",
         "3,text,PLUNAME,2,2,;,0,20,,,,,", "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,", "[PRICE, w]",
         "1,kind,KIND,2,1,1,1,1,,C,,,", "2,plu,PLUNR,1,2,;,1,9999,,,,,",
         "3,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
  }
}

// Makes lq a sub-driver whose configuration is a port and names no scale,
// with scale 2 on `port2` and a scale 5 on `port5`.
void twoSerialScales(FullStore& store, const std::string& port2, const std::string& port5) {
  store.lines("protocol/lq/config/config.def", {"\"Port\",\"port\",1"});
  store.lines("protocol/lq/config/confgen.def", {"1,port,PORT,2,2,\\n,,,,,,,"});
  store.setScales({"1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"",
                   "2,\"1\",\"T\",0,\"A\",0,0,\"lq\",\"two\",\"" + port2 + "\"",
                   "3,\"2\",\"T\",0,\"A\",0,0,\"skap\",\"three\"",
                   "5,\"2\",\"T\",0,\"A\",0,0,\"lq\",\"five\",\"" + port5 + "\""});
}

TEST(KelvraCheckTest, CleanStoreHasNoFinding) {
  FullStore store;
  makeClean(store);
  CheckRun run = runCheck(store, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole output is compared, so even a note would fail the test; the fault cases rest on
  // this, as they start from the same clean store.
  EXPECT_EQ(run.output, "0 error(s), 0 warning(s), 0 note(s)\n");
}

TEST(KelvraCheckTest, TheTestStoreShowsOnlyItsIntendedFault) {
  FullStore store;
  CheckRun run = runCheck(store, {"--quiet"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(findingsOf(run.output), Lines{"config.cfg:4 error KC11"}) << run.output;
}

TEST(KelvraCheckTest, EachKindOfFinding) {
  // Each case makes its change in a clean store. The expected list is complete and in printed
  // order; an empty one means that the change must go unreported.
  struct Case {
    const char* name;
    std::function<void(FullStore&)> fault;
    Lines expected;
  } cases[] = {
      {"rule line dropped",
       [](FullStore& s) {
         s.lines("protocol/bo/plu.def",
                 {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,",
                  "2,text,PLUNAME,2,2,;,0,30,,,,,", "3,price,PRICE,1,2,;,0,9999,,,,,",
                  "4,scale,SCALE,1,2,;,1,99,,,,,", "5,x,X,9,2,;,,,,,,,"});
       },
       {"protocol/bo/plu.def:6 error KC01"}},
      {"malformed section header",
       [](FullStore& s) {
         s.lines("protocol/lq/answer.def", {"[ANSWER, w]", "1,line,LINE,2,2,,,,,,,,", "[ANSWER]"});
       },
       {"protocol/lq/answer.def:3 error KC02"}},
      {"macro that does not compile",
       [](FullStore& s) {
         s.lines("protocol/skap/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,nosuch(1)",
                  "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"", "3,text,PLUNAME,2,2,;,0,20,,,,,",
                  "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
       },
       {"protocol/skap/plu.def:2 error KC03"}},
      {"rule read as a table entry",
       [](FullStore& s) {
         // The equals sign in the tenth field makes a rule above the tables look like a key=value
         // entry.
         s.lines("protocol/bo/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,",
                  "3,mark,MARK,2,1,1,1,1,,=,,,", "[DATATYPE]", "01=plu.def", "[CMD]", "N=WRITE"});
       },
       {"protocol/bo/header.def:3 warning KC04"}},
      {"rule after the tables",
       [](FullStore& s) {
         s.lines("protocol/bo/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "[DATATYPE]", "01=plu.def", "[CMD]", "N=WRITE",
                  "2,command,CMD,2,1,1,1,1,,,,,"});
       },
       {"protocol/bo/header.def:6 warning KC05"}},
      {"data type naming a missing file",
       [](FullStore& s) {
         s.lines("protocol/skap/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "[DATATYPE]", "OK=answer.def", "NO=gone.def"});
       },
       {"protocol/skap/header.def:4 error KC06"}},
      {"target key without a value",
       [](FullStore& s) {
         // Nothing in the source gives UNIT. It becomes the last rule and takes over the line end,
         // which is why PRICE now closes with a semicolon.
         s.lines("protocol/skap/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,",
                  "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"", "3,text,PLUNAME,2,2,;,0,20,,,,,",
                  "4,price,PRICE,1,2,;,0,9999,,,,,", "5,unit,UNIT,2,2,\\r\\n,0,9,,,,,"});
       },
       {"protocol/skap/plu.def:6 warning KC07"}},
      {"source key no target reads",
       [](FullStore& s) {
         s.lines("protocol/bo/plu.def",
                 {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,",
                  "2,text,PLUNAME,2,2,;,0,30,,,,,", "3,price,PRICE,1,2,;,0,9999,,,,,",
                  "4,scale,SCALE,1,2,;,1,99,,,,,", "5,color,COLOR,2,2,;,0,9,,,,,"});
       },
       {"protocol/bo/plu.def:6 note KC08"}},
      {"target section nothing reaches",
       [](FullStore& s) {
         s.lines("protocol/lq/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,",
                  "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"", "3,text,PLUNAME,2,2,;,0,20,,,,,",
                  "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,", "[DELETE, w]",
                  "1,kind,KIND,2,1,1,1,1,,D,,,"});
       },
       {"protocol/lq/plu.def:7 warning KC09"}},
      {"command spelled otherwise than its section",
       [](FullStore& s) {
         // Section names are matched with their case, so write does not reach WRITE and both
         // targets are reported, each at its first rule.
         s.lines("protocol/bo/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
                  "01=plu.def", "[CMD]", "N=write"});
       },
       {"protocol/lq/plu.def:2 warning KC09", "protocol/skap/plu.def:2 warning KC09"}},
      {"target key left to its default beside a source key no target reads",
       [](FullStore& s) {
         // One misspelling shows in three ways: PRCE goes unread in the source, skap's PRICE has
         // no value, and lq's falls back on its default.
         s.lines(
             "protocol/bo/plu.def",
             {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
              "3,price,PRCE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,"});
         // The 0 in the tenth field is the default, which turns the KC07 that skap gets into KC20
         // for lq.
         s.lines("protocol/lq/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,",
                  "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"", "3,text,PLUNAME,2,2,;,0,20,,,,,",
                  "4,price,PRICE,1,2,\\r\\n,0,9999,,0,,,"});
       },
       {"protocol/bo/plu.def:4 note KC08", "protocol/lq/plu.def:5 warning KC20",
        "protocol/skap/plu.def:5 warning KC07"}},
      {"command whose section one target lacks",
       [](FullStore& s) { addPriceChange(s, false); },
       {"protocol/bo/header.def:7 error KC21"}},
      {"PLU records under another name than plu.def",
       [](FullStore& s) {
         s.lines("protocol/bo/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
                  "01=plus.def", "[CMD]", "N=WRITE"});
         // All three folders are renamed alike, so the data type still resolves everywhere and the
         // name itself is what is left to report.
         for (const char* folder : {"bo", "lq", "skap"}) {
           std::filesystem::rename(s.file(std::string("protocol/") + folder + "/plu.def"),
                                   s.file(std::string("protocol/") + folder + "/plus.def"));
         }
       },
       {"protocol/bo/header.def:4 note KC22"}},
      {"sub-driver that no scale uses",
       [](FullStore& s) {
         s.lines("subdrivs.cfg", {"\"Serial\",\"LQ\",\".\\\\lq\\\\\",\"fake\",1,50,20",
                                  "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"fake\",1,50,20",
                                  "\"Other\",\"idle\",\".\\\\idle\\\\\",\"none.sh\",1,50,20"});
       },
       {}},
      {"malformed scale record",
       [](FullStore& s) {
         s.setScales({"1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"",
                      "2,\"1\",\"T\",0,\"A\",0,0,\"lq\" \"two\"",
                      "3,\"2\",\"T\",0,\"A\",0,0,\"skap\",\"three\""});
       },
       {"config.cfg:2 error KC16"}},
      {"log rule that can end the trying",
       [](FullStore& s) {
         s.lines("protocol/lq/log.def", {"[SOK]", "1,c,CODE,2,2,;,,,,,,,\"mid(1,2);cmp(00)\"",
                                         "[SMEM]", "1,c,CODE,2,2,;,,,,,,,cmp(M1)"});
       },
       {"protocol/lq/log.def:2 warning KC10"}},
      {"scale of an unknown sub-driver",
       [](FullStore& s) {
         // Without its config.def the engine would drop the scale altogether.
         s.lines("protocol/nine/config/config.def", {});
         s.setScales({"1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"",
                      "2,\"1\",\"T\",0,\"A\",0,0,\"lq\",\"two\"",
                      "3,\"2\",\"T\",0,\"A\",0,0,\"nine\",\"three\""});
       },
       {"config.cfg:3 error KC11"}},
      {"sub-driver program that cannot run",
       [](FullStore& s) {
         // The permissions are replaced, not added to: the program still exists but has lost its
         // execute bit.
         std::filesystem::permissions(s.file("skap/fake"), std::filesystem::perms::owner_read);
       },
       {"subdrivs.cfg:2 error KC12"}},
      {"scale lacking a configuration field",
       [](FullStore& s) {
         // confgen.def asks for COLOR, which scale 2, the only one of lq, does not give; the
         // finding goes to the scale's line, not to the rule.
         s.lines("protocol/lq/config/confgen.def", {"1,s,COLOR,2,2,;,,,C=,,,,"});
       },
       {"config.cfg:2 error KC13"}},
      {"unused definition",
       [](FullStore& s) {
         // header.def does not name old.def; the finding concerns the whole file and has no line
         // number.
         s.lines("protocol/bo/old.def", {"[WRITE, r]"});
         // Read by the configuration program: not reported.
         s.lines("protocol/lq/config/types.dat", {"\"1\",\"T\",\"0\""});
         // The keyboard picture of a map in use is shown by it too.
         s.lines("presets/T_0_A.bmp", {"BM"});
         // The scales' fields T, 0 and A lead to T_0_A.bmp, so this B picture belongs to none of
         // them.
         s.lines("presets/T_0_B.bmp", {"BM"});
       },
       {"presets/T_0_B.bmp note KC14", "protocol/bo/old.def note KC14"}},
      {"answers without a target of the configuration program's mode",
       [](FullStore& s) { s.lines("protocol/gui/header.def", {"1,type,DATATYPE,2,1,2,2,2,,,,,"}); },
       {}},
      {"missing log definition",
       [](FullStore& s) { std::filesystem::remove(s.file("protocol/skap/log.def")); },
       {"protocol/skap/log.def error KC15"}},
      {"dropped sub-driver record",
       [](FullStore& s) {
         // The third record breaks off after two fields. The same code is an error for a scale
         // record and a warning here.
         s.lines("subdrivs.cfg",
                 {"\"Serial\",\"LQ\",\".\\\\lq\\\\\",\"fake\",1,50,20",
                  "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"fake\",1,50,20", "\"Other\",\"x\""});
       },
       {"subdrivs.cfg:3 warning KC16"}},
      {"sub-driver without a target definition",
       [](FullStore& s) { std::filesystem::remove(s.file("protocol/lq/plu.def")); },
       {"protocol/bo/header.def:4 warning KC17"}},
      {"missing preset map",
       [](FullStore& s) {
         s.lines("protocol/bo/header.def",
                 {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
                  "01=plu.def", "02=preset.def", "[CMD]", "N=WRITE"});
         // Every folder gets an empty definition, so that the data type itself is not reported as
         // lacking a file or a target.
         for (const char* folder : {"bo", "lq", "skap"}) {
           s.lines(std::string("protocol/") + folder + "/preset.def", {});
         }
       },
       {"config.cfg:1 warning KC18", "config.cfg:2 warning KC18", "config.cfg:3 warning KC18"}},
      // The lq sub-driver as a serial one: a port for each scale, and a
      // configuration that names no scale. Two masters on one port get
      // each other's lines; on two ports the sub-driver runs once a port.
      {"two scales on one line",
       [](FullStore& s) { twoSerialScales(s, "COM1", "COM1"); },
       {"config.cfg:4 error KC23"}},
      {"two lines of one serial sub-driver",
       [](FullStore& s) { twoSerialScales(s, "COM1", "COM2"); },
       {"subdrivs.cfg:1 note KC24"}},
      // What an editor of another platform leaves: the programs read such
      // files only in part.
      {"line ends of LF alone",
       [](FullStore& s) { s.write("afd.cfg", "\"1\",\"Fruit\"\n\"2\",\"Deli\"\n"); },
       {"afd.cfg:1 error KC19"}},
      {"a last line without CR LF",
       [](FullStore& s) {
         s.write("plupresets.dat",
                 "\"1\",\"7\",\"APPLES\",\"\",\"\"\r\n\"1\",\"8\",\"PEARS\",\"\",\"\"");
       },
       {"plupresets.dat:2 error KC19"}},
      {"a delivery journal edited by hand",
       [](FullStore& s) {
         s.write("journal.txt",
                 "\"run\",\"1\",\"2026-12-18 02:00:00\",\"input.txt\",\"0\"\r\n"
                 "\"scale\",\"1\",\"11\",\"net\",\"13\",\"13\",\"fine\"\r\n");
       },
       {"journal.txt error KC25"}},
      {"line ends of CR alone in a definition",
       [](FullStore& s) {
         s.write("protocol/lq/config/types.dat", "\"1\",\"T\",\"0\"\r\"2\",\"U\",\"0\"\r");
       },
       {"protocol/lq/config/types.dat:1 error KC19"}},
  };
  for (const Case& c : cases) {
    // A new store for each case keeps one fault from showing up in the next.
    FullStore store;
    makeClean(store);
    c.fault(store);
    CheckRun run = runCheck(store, {});
    EXPECT_EQ(findingsOf(run.output), c.expected) << c.name << "\n" << run.output;
    bool errors = false;
    // The exit code is derived from the expected findings: one error makes it 1, while warnings
    // and notes leave it at 0. The blanks in " error " confine the search to the severity.
    for (const std::string& finding : c.expected)
      errors |= finding.find(" error ") != std::string::npos;
    EXPECT_EQ(run.exitCode, errors ? 1 : 0) << c.name;
  }
}

// The slips an integrator makes are named with what to fix.
TEST(KelvraCheckTest, FindingsSayWhatToFix) {
  // Here the wording is checked: said has to occur somewhere in the output, and further findings
  // are allowed.
  struct Case {
    const char* slip;
    std::function<void(FullStore&)> fault;
    const char* said;
  } cases[] = {
      {"a macro call with an argument too few",
       [](FullStore& s) {
         s.lines("protocol/lq/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,acl(0)",
                  "3,text,PLUNAME,2,2,;,0,20,,,,,", "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
       },
       "protocol/lq/plu.def:3: error: the macro text does not compile: the rule line is dropped: "
       "'acl(0)': acl() takes 2 arguments, not 1 [KC03]"},
      {"a source-rule macro of an unknown name",
       [](FullStore& s) {
         s.lines("protocol/lq/plu.def",
                 {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,",
                  "3,text,PLUNAME,2,2,;,0,20,,,,,\"ite(PLUNAME,,x)\"",
                  "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,\"itx(PRICE,0,1)\""});
       },
       "'ite(PLUNAME,,x)': ite() takes 4 arguments, not 3 [KC03]"},
      {"a misspelt source key",
       [](FullStore& s) {
         // The message joins two facts, a target key without a value and a source key without a
         // reader, to suggest PRICE for PRCE; the line number is that of lq's rule.
         s.lines(
             "protocol/bo/plu.def",
             {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
              "3,price,PRCE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,"});
       },
       "protocol/lq/plu.def:5: warning: key PRICE of section WRITE has no value: no record value, "
       "no header rule and no rule of that section in protocol/bo/plu.def gives it one, and it "
       "has no default; the section reads PRCE from the line, which no target uses: is PRCE a "
       "misspelling of PRICE? [KC07]"},
      {"a command without its section", [](FullStore& s) { addPriceChange(s, false); },
       "protocol/bo/header.def:7: error: command PRICE has a section in protocol/bo/plu.def but "
       "none in protocol/lq/plu.def: its records for that definition are not translated and the "
       "run fails (UM12) [KC21]"},
  };
  for (const Case& c : cases) {
    FullStore store;
    makeClean(store);
    c.fault(store);
    CheckRun run = runCheck(store, {});
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.slip << "\n" << run.output;
  }
}

TEST(KelvraCheckTest, WerrorFailsOnWarningsAndQuietDropsNotes) {
  FullStore store;
  makeClean(store);
  store.lines("protocol/bo/old.def", {"[WRITE, r]"});  // a note
  // With nothing but a note in the store, --quiet leaves no output at all, not even the totals.
  EXPECT_EQ(runCheck(store, {"--quiet"}).output, "");
  std::filesystem::remove(store.file("protocol/lq/plu.def"));  // a warning
  // The store now holds a warning besides the note, and warnings fail only with --werror.
  EXPECT_EQ(runCheck(store, {}).exitCode, 0);
  EXPECT_EQ(runCheck(store, {"--werror"}).exitCode, 1);
  // An unknown option gives 2, distinct from the 1 for findings.
  EXPECT_EQ(runCheck(store, {"--bogus"}).exitCode, 2);
}

// The preview gives the input and configuration files a real run writes,
// byte for byte, and the status lines of the run, and changes nothing.
TEST(KelvraCheckTest, PreviewShowsWhatARunSends) {
  FullStore store;
  store.setSubDrivers("1", "50");  // lq sends one record a batch
  // The last field is the scale: PEARS and KIWI go to lq on scale 2, APPLES and FIGS to skap on 1
  // and 3, LIME to scale 4 with sub-driver none. The store is not made clean, so that scale 4 is
  // still there.
  store.lines("input.txt", {"01N7;APPLES;250;1", "01N8;PEARS;100;2", "01N9;FIGS;50;3",
                            "01N10;KIWI;1;2", "01N5;LIME;1;4"});
  // The preview has to come first, since the run would leave its files in the store and the checks
  // below look for them.
  CheckRun preview = runCheck(store, {"--preview", ".\\input.txt"});
  ASSERT_EQ(preview.exitCode, 0) << preview.output;
  EXPECT_FALSE(store.exists("log.txt"));
  EXPECT_FALSE(store.exists("lq/i_lq_0.txt"));
  EXPECT_EQ(store.read("plupresets.dat"), "");

  ASSERT_EQ(testing_support::runProgram("kelvra", store.path(), {}), 4);
  std::string expected;
  // The preview prints the files in this order: by sub-driver, by batch, input before
  // configuration. Whole outputs are compared, so the order matters.
  for (const char* file : {"lq/i_lq_0.txt", "lq/c_lq_0.txt", "lq/i_lq_1.txt", "lq/c_lq_1.txt",
                           "skap/i_skap_0.txt", "skap/c_skap_0.txt"}) {
    expected += std::string("== ") + file + "\n" + store.read(file);
  }
  // Two records at one a batch make two batches; a third file would be missing from the expected
  // text.
  EXPECT_FALSE(store.exists("lq/i_lq_2.txt"));
  expected += "== status lines\nUS2,4,none\n";
  EXPECT_EQ(preview.output, expected);
}

}  // namespace
