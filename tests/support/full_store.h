#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/run_log_capture.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// PLU write commands of the back office for the scales of a FullStore.
inline constexpr const char* kApples = "01N7;APPLES;250;1";  // scale 1: skap
inline constexpr const char* kPears = "01N8;PEARS;100;2";    // scale 2: lq
inline constexpr const char* kFigs = "01N9;FIGS;50;3";       // scale 3: skap
inline constexpr const char* kKiwi = "01N5;KIWI;1;4";  // scale 4: sub-driver "none", not configured

/// A store with two fake sub-drivers, "lq" (scale 2) and "skap" (scales 1
/// and 3), run in that order, and the definitions to translate PLU write
/// commands ("01N<plu>;<name>;<price>;<scale>") to them and their answers
/// back. The fake sub-driver is the test tool fake_program, copied into
/// each work folder as "fake": it appends its command line to calls.txt,
/// answers every input line L with "OK" L (the answer header OK, then L,
/// which comes back as "A:" L), and logs "00;done" (SOK); "fake.behaviour"
/// in the store changes that (tests/tools/fake_program.cpp). A test that
/// needs the shell's reach on Linux calls useShellSubDrivers(): the fake is
/// then a shell script "fake.sh" doing the same, which sources the file
/// "behaviour" of the store first.
/// Scale 4 belongs to the sub-driver "none", which subdrivs.cfg lacks.
class FullStore : public TempFolder {
 public:
  FullStore() {
    write("_vexo_no_lock_check.txt", "");
    write("vexo.ini", "[STORE]\r\nNAME=Test\r\n");
    write("plupresets.dat", "");
    write("plugins.cfg", "");
    lines("protocol/bo/header.def",
          {"1,type,DATATYPE,2,1,2,2,2,,,,,", "2,command,CMD,2,1,1,1,1,,,,,", "[DATATYPE]",
           "01=plu.def", "[CMD]", "N=WRITE"});
    lines("protocol/bo/plu.def",
          {"[WRITE, r]", "1,number,PLUNR,1,2,;,1,9999,,,,,", "2,text,PLUNAME,2,2,;,0,30,,,,,",
           "3,price,PRICE,1,2,;,0,9999,,,,,", "4,scale,SCALE,1,2,;,1,99,,,,,"});
    lines("protocol/bo/answer.def", {"[ANSWER, w]", "1,line,LINE,2,2,\\r\\n,,,A:,,,,"});
    for (const char* tag : {"lq", "skap", "none"}) subDriverDefinitions(tag);
    setScales({"1,\"1\",\"T\",0,\"A\",0,0,\"skap\",\"one\"",
               "2,\"1\",\"T\",0,\"A\",0,0,\"lq\",\"two\"",
               "3,\"2\",\"T\",0,\"A\",0,0,\"skap\",\"three\"",
               "4,\"3\",\"T\",0,\"A\",0,0,\"none\",\"four\""});
    setSubDrivers("50", "50");
    for (const char* tag : {"lq", "skap"}) installFake(std::string(tag) + "/fake");
  }

  /// Copies the test tool fake_program into the store as `name` (with the
  /// ending the system gives programs).
  void installFake(const std::string& name) const {
    std::filesystem::path program = programPath("fake_program");
    std::filesystem::path target = file(name + program.extension().string());
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
  }
  /// The sub-drivers become the shell script "fake.sh" (see above).
  void useShellSubDrivers() {
    program_ = "fake.sh";
    setSubDrivers("50", "50");
    for (const char* tag : {"lq", "skap"})
      writeScript(std::string(tag) + "/fake.sh", kFakeSubDriver);
  }

  /// The back office's file input.txt, one command a line.
  void writeInput(std::initializer_list<std::string> commands) { lines("input.txt", commands); }

  /// Writes CR LF lines.
  void lines(const std::string& name, std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    write(name, bytes);
  }
  void setScales(std::initializer_list<std::string> records) { lines("config.cfg", records); }
  /// The sixth field (records per batch) of lq and skap.
  void setSubDrivers(const std::string& lqBatch, const std::string& skapBatch) {
    lines("subdrivs.cfg",
          {"\"Serial\",\"LQ\",\".\\\\lq\\\\\",\"" + program_ + "\",1," + lqBatch + ",20",
           "\"Ethernet\",\"skap\",\".\\\\skap\\\\\",\"" + program_ + "\",1," + skapBatch + ",20"});
  }
  /// An executable shell script.
  void writeScript(const std::string& name, const std::string& body) {
    write(name, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(file(name), std::filesystem::perms::owner_all);
  }
  std::vector<std::string> crLfLines(const std::string& name) const {
    return RunLogCapture::splitCrLf(read(name));
  }
  /// Lines of a file written with LF line ends (the scripts' records).
  std::vector<std::string> lfLines(const std::string& name) const {
    std::vector<std::string> result;
    std::string bytes = read(name);
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
      result.push_back(bytes.substr(start, end - start));
    }
    return result;
  }

  static constexpr const char* kFakeSubDriver = R"(echo "$0 $*" >> calls.txt
while [ $# -gt 1 ]; do
  case "$1" in -i) in=$2;; -o) out=$2;; -c) cfg=$2;; -l) log=$2;; esac
  shift 2
done
LOGLINE="00;done"
[ -f behaviour ] && . ./behaviour
cr=$(printf '\r')
: > "$out"
while IFS= read -r line; do
  printf 'OK%s\r\n' "${line%$cr}" >> "$out"
done < "$in"
printf '%s\r\n' "$LOGLINE" > "$log")";

 private:
  std::string program_ = "fake";  // the sub-drivers' program in their work folders

  void subDriverDefinitions(const std::string& tag) {
    std::string folder = "protocol/" + tag + "/";
    lines(folder + "plu.def",
          {"[WRITE, w]", "1,kind,KIND,2,1,1,1,1,,P,,,", "2,plu,PLUNR,1,2,,1,9999,,,,,\"acl(0,3)\"",
           "3,text,PLUNAME,2,2,;,0,20,,,,,", "4,price,PRICE,1,2,\\r\\n,0,9999,,,,,"});
    lines(folder + "header.def", {"1,type,DATATYPE,2,1,2,2,2,,,,,", "[DATATYPE]", "OK=answer.def"});
    lines(folder + "answer.def", {"[ANSWER, w]", "1,line,LINE,2,2,,,,,,,,"});
    lines(folder + "log.def",
          {"[SOK]", "1,c,CODE,2,2,;,,,,,,,cmp(00)", "[SMEM]", "1,c,CODE,2,2,;,,,,,,,cmp(M1)",
           "[EXCLUDE]", "1,c,CODE,2,2,;,,,,,,,cmp(99)"});
    lines(folder + "config/config.def", {});
    lines(folder + "config/confgen.def", {"1,s,SCALE,2,2,;,,,S=,,,,"});
  }
};

}  // namespace testing_support
