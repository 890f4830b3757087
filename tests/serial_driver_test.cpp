// The serial sub-drivers run from outside against the simulated scale of
// tools/serial_scale on a pseudo-terminal: the frames on the line, the
// output, log and progress files, and the exit codes.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "tests/support/program_runner.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Lines = std::vector<std::string>;

const std::string kLogHead = std::string(75, ' ') + "\r\n" + std::string(58, '*') + "\r\n\r\n";

// A simulated scale on a line of its own, and a folder for a driver's files.
class SerialRun {
 public:
  SerialRun(const std::string& protocol, const Lines& scaleOptions, const Lines& records = {})
      : protocol_(protocol), scaleOptions_(scaleOptions) {
    std::string recordBytes;
    for (const std::string& record : records) recordBytes += record + "\n";
    folder_.write("records.txt", recordBytes);
    startScale();
    writeComdef({folder_.file("line"), "", "9600", "8", "1", "0"});
  }
  ~SerialRun() {
    scale_.terminate();
    scale_.waitFor(5000);
  }

  /// Starts the scale (again) on the same line link and files.
  void startScale() {
    Lines command = {testing_support::programPath("serialscale"),
                     "--protocol",
                     protocol_,
                     "--link",
                     folder_.file("line"),
                     "--trace",
                     folder_.file("trace.txt"),
                     "--received",
                     folder_.file("received.txt"),
                     "--records",
                     folder_.file("records.txt")};
    command.insert(command.end(), scaleOptions_.begin(), scaleOptions_.end());
    scaleStarted_ = scale_.start(command, folder_.path());
    for (int i = 0; i < 500 && !folder_.exists("line"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  /// Sends the scale `signal` and waits for its end (stopScale).
  int stopScale(int signal) { return ::kill(scale_.pid(), signal) == 0 ? scaleEnd() : -1; }
  /// Waits for the scale to end: its exit code, -1 when it did not end.
  int scaleEnd() { return scale_.waitFor(5000) ? scale_.exitCode() : -1; }

  void writeComdef(const Lines& lines) { folder_.write("comdef.dat", crLf(lines)); }

  /// Runs `program` over `input` (CR LF lines) with `more` and the usual
  /// file options (the serial programs take the first of an option, so
  /// `more` wins), its command line after `prefix`.
  int drive(const std::string& program, const Lines& input, const Lines& more = {},
            const Lines& prefix = {}) {
    folder_.write("input.txt", crLf(input));
    Lines command = prefix;
    command.push_back(testing_support::programPath(program));
    command.insert(command.end(), more.begin(), more.end());
    command.insert(command.end(), {"-i", "input.txt", "-o", "output.txt", "-l", "log.txt", "-c",
                                   "comdef.dat", "-p", "progress.txt"});
    platform::ChildProcess driver;
    if (!driver.start(command, folder_.path()) || !driver.waitFor(120000)) return -1;
    return driver.exitCode();
  }

  bool scaleStarted() const { return scaleStarted_ && folder_.exists("line"); }
  std::string read(const std::string& name) const {
    return folder_.exists(name) ? folder_.read(name) : "";
  }
  Lines trace() const { return lfLines(read("trace.txt")); }
  Lines received() const { return lfLines(read("received.txt")); }
  /// The log with the entries' dates masked.
  std::string log() const {
    static const std::regex kDate(R"([A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4})");
    return std::regex_replace(read("log.txt"), kDate, "DATE");
  }
  TempFolder& folder() { return folder_; }

  static std::string crLf(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  static Lines lfLines(const std::string& bytes) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
  }

 private:
  TempFolder folder_;
  std::string protocol_;
  Lines scaleOptions_;
  platform::ChildProcess scale_;
  bool scaleStarted_ = false;
};

std::string summaryLine(const std::string& text) {
  return text + std::string(75 - text.size(), ' ') + "\r\n";
}

// The whole log: its summary over the placeholder, the header, the entries.
std::string logOf(const std::string& summary, const Lines& entries = {}) {
  std::string log = summaryLine(summary) + kLogHead.substr(77);
  for (const std::string& entry : entries) log += entry;
  return log;
}

const char* const kToScale = "Naar weegschaal: ";
const char* const kFromScale = "Ontvangen van schaal: ";
const char* const kOk = "Resultaat is OK, geen fouten gevonden";
const char* const kSomeFailed = "Resultaat is fout, sommige regels zijn niet uitgevoerd";
const char* const kAborted = "Er zijn fouten gevonden, communicatie afgebroken";

// One entry: category prefix, date, direction prefix, text, extra text.
std::string entry(const std::string& category, const std::string& direction,
                  const std::string& text, const std::string& extra = "") {
  return category + "DATE  " + direction + "\r\n" + text + (extra.empty() ? "" : "\r\n" + extra) +
         "\r\n\r\n";
}
std::string trace(const std::string& direction, const std::string& extra) {
  return entry("Debug mode: ", direction, "Debug regel:", extra);
}

TEST(Lq30comTest, SelectingRunSendsNumberedBlocksAndEnds) {
  SerialRun run("lq30", {});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("lq30com", {"51;APPLES", "51;PEARS"}), 0);
  EXPECT_EQ(run.trace(), (Lines{"\\x04ba\\x05\\x0D", "\\x02ba0000051;APPLES\\x03\\x0D",
                                "\\x02ba0000151;PEARS\\x03\\x0D", "\\x04\\x0D"}));
  EXPECT_EQ(run.received(), (Lines{"51;APPLES", "51;PEARS"}));
  EXPECT_EQ(run.read("output.txt"), "");
  EXPECT_EQ(run.log(), logOf(kOk));  // without -d the trace stays out
  EXPECT_EQ(run.read("progress.txt"), "47%\r\n95%\r\n100%\r\n");
}

TEST(Lq30comTest, PollingRunStoresRecordsAndTracesInDebugMode) {
  SerialRun run("lq30", {}, {"REC ONE", "REC TWO"});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("lq30com", {"50;ALL"}, {"-d"}), 0);
  EXPECT_EQ(run.trace(), (Lines{"\\x04BA\\x05\\x0D", "\\x02BA0000050;ALL\\x03\\x0D", "\\x06\\x0D",
                                "\\x06\\x0D"}));
  EXPECT_EQ(run.read("output.txt"), "REC ONE\r\nREC TWO\r\n");
  EXPECT_EQ(run.read("progress.txt"), "1\r\n2\r\n");
  EXPECT_EQ(run.log(), logOf(kOk, {trace(kToScale, "BA"), trace(kFromScale, "ACK CR "),
                                   trace(kToScale, "50;ALL"), trace(kFromScale, "REC ONE"),
                                   trace(kFromScale, "REC TWO"), trace(kFromScale, "EOT CR ")}));
}

// Retransmissions keep the block's number; the fourth NAK in a row gives up.
TEST(Lq30comTest, NakRepeatsTheBlockThreeTimesThenGivesUp) {
  SerialRun run("lq30", {"--reply", "2:\\x15\\r", "--reply", "3:\\x15\\r", "--reply", "4:\\x15\\r",
                         "--reply", "5:\\x15\\r"});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("lq30com", {"51;APPLES", "51;PEARS"}), 2);
  const std::string block = "\\x02ba0000051;APPLES\\x03\\x0D";
  EXPECT_EQ(run.trace(), (Lines{"\\x04ba\\x05\\x0D", block, block, block, block, "\\x04\\x0D"}));
  EXPECT_EQ(run.log(),
            logOf(kAborted, {entry("Communicatie fout: ", kToScale,
                                   "Communicatie fout met de weegschaal.", "51;APPLES")}));
}

TEST(Lq30comTest, RefusedLineBusyScaleAndDc3BeforeAFrame) {
  // Block 1 refused (SO), block 2 answered after a busy moment, block 3
  // with DC3 CR in front of its ACK.
  SerialRun run("lq30",
                {"--reply", "2:\\x0E\\r", "--before", "3:\\x13\\r\\p", "--before", "4:\\x13\\r"});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("lq30com", {"51;A", "51;B", "51;C"}), 1);
  EXPECT_EQ(run.received(), (Lines{"51;B", "51;C"}));
  EXPECT_EQ(run.log(), logOf(kSomeFailed, {entry("Communicatie fout: ", kToScale,
                                                 "Weegschaal geeft fout op regel:", "51;A")}));
}

TEST(Lq30comTest, FirstLineDecidesTheModeOrEndsTheRun) {
  SerialRun run("lq30", {});
  ASSERT_TRUE(run.scaleStarted());
  EXPECT_EQ(run.drive("lq30com", {"5;NO SUCH CODE"}), 2);
  EXPECT_EQ(run.log(),
            logOf(kAborted, {entry("Gebruikers fout: ", "",
                                   "De selecting of polling procedure kan niet worden bepaald.")}));
  EXPECT_EQ(run.drive("lq30com", {""}), 2);
  EXPECT_EQ(run.log(), logOf(kAborted));
  EXPECT_TRUE(run.trace().empty());  // the port was never used
}

TEST(Lq30comTest, ComdefDefaultsAndMessages) {
  SerialRun run("lq30", {});
  ASSERT_TRUE(run.scaleStarted());
  run.writeComdef({run.folder().file("line"), ""});  // lines 3 to 6 missing
  ASSERT_EQ(run.drive("lq30com", {"51;A"}), 0);
  const std::string seven =
      entry("Gebruikers fout: ", "", "De configuratie file bevat verkeerde parameters.");
  EXPECT_EQ(run.log(), logOf(kOk, {seven, seven, seven, seven}));

  // A -c that names a missing file gives message 1 (the first -c on a
  // command line wins, so the file goes away; an unknown code then ends the
  // run before the port, which would be COM1).
  std::filesystem::remove(run.folder().file("comdef.dat"));
  EXPECT_EQ(run.drive("lq30com", {"5;A"}), 2);
  EXPECT_EQ(run.log(),
            logOf(kAborted, {entry("Gebruikers fout: ", "", "Kan comdef.dat file niet openen."),
                             entry("Gebruikers fout: ", "",
                                   "De selecting of polling procedure kan niet worden bepaald.")}));
}

// A device that cannot be opened: message 9 (in the log with and without
// -d), every send then fails, and the opening gives up with message 2.
TEST(SerialDriverTest, DeviceThatCannotBeOpened) {
  for (const char* program : {"lq30com", "skapcom"}) {
    SerialRun run("lq30", {});
    run.writeComdef({"/nonexistent/tty", "", "9600", "8", "1", "0"});
    EXPECT_EQ(run.drive(program, {std::string(program) == "lq30com" ? "51;A" : "0101;A"}), 2)
        << program;
    EXPECT_EQ(
        run.log(),
        logOf(kAborted,
              {entry("Communicatie fout: ", "",
                     "Kan het seriele device /nonexistent/tty niet openen.", "/nonexistent/tty"),
               entry("Communicatie fout: ", "", "Kan niet naar de weegschaal versturen.")}))
        << program;
  }
}

TEST(SkapcomTest, SelectingRunWithCheckCharactersAndARefusedLine) {
  // The second line is refused with E020 (its check character is "t").
  SerialRun run("skap", {"--reply", "3:\\x02E020\\x03t"});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("skapcom", {"0101;A", "0101;B", "0101;C"}), 1);
  EXPECT_EQ(run.trace(), (Lines{"\\x02!01\\x03#", "\\x020101;A\\x03y", "\\x020101;B\\x03z",
                                "\\x020101;C\\x03{", "\\x04"}));
  EXPECT_EQ(run.received(), (Lines{"0101;A", "0101;C"}));
  EXPECT_EQ(run.log(), logOf(kSomeFailed, {entry("Communicatie fout: ", kToScale,
                                                 "Weegschaal geeft fout op regel:", "0101;B")}));
}

TEST(SkapcomTest, ReadingRunAsksAgainAfterABadCheckCharacter) {
  // The first record comes with a wrong check character: E013 asks again.
  SerialRun run("skap", {"--reply", "2:\\x02REC ONE\\x03X"}, {"REC ONE", "REC TWO"});
  ASSERT_TRUE(run.scaleStarted());
  ASSERT_EQ(run.drive("skapcom", {"0200;ALL"}), 0);
  EXPECT_EQ(run.read("output.txt"), "REC ONE\r\nREC TWO\r\n");
  Lines frames = run.trace();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames[2], "\\x02E013\\x03t");
  EXPECT_EQ(run.read("progress.txt"), "1\r\n2\r\n");
}

// The handler tables at work: one reply per case, what the run then does.
TEST(SerialDriverTest, RepliesAndWhatFollows) {
  const std::string e023 = std::string("\\x02E023\\x03") + "w";  // check character of E023
  struct Case {
    const char* name;
    const char* protocol;
    Lines scaleOptions;
    Lines input;
    Lines driverOptions;
    int exitCode;
    const char* lastFrame;  // the last frame the scale got ("" when not checked)
    Lines received;
    const char* inLog;     // a text the log holds ("" when not checked)
    const char* notInLog;  // a text it must not hold
  } cases[] = {
      {"LQ30 CAN ends at once",
       "lq30",
       {"--reply", "2:\\x18\\r"},
       {"51;A", "51;B"},
       {},
       2,
       "\\x04\\x0D",
       {},
       kAborted,
       ""},
      {"LQ30 SI refuses the line, the next one follows",
       "lq30",
       {"--reply", "2:\\x0F\\r"},
       {"51;A", "51;B"},
       {},
       1,
       "\\x04\\x0D",
       {"51;B"},
       "Weegschaal geeft fout op regel:",
       ""},
      {"LQ30 SI with no line left ends the run",
       "lq30",
       {"--reply", "2:\\x0F\\r"},
       {"51;A"},
       {},
       2,
       "\\x04\\x0D",
       {},
       "Weegschaal geeft fout op regel:",
       ""},
      {"LQ30 ACK to a polling request is unexpected",
       "lq30",
       {"--reply", "2:\\x06\\r"},
       {"50;ALL"},
       {},
       2,
       "\\x04\\x0D",
       {},
       "Onverwacht bericht ontvangen.",
       ""},
      {"LQ30 SI in polling sends the next line as a block",
       "lq30",
       {"--reply", "2:\\x0F\\r"},
       {"50;ALL", "50;MORE"},
       {},
       1,
       "\\x02BA0000150;MORE\\x03\\x0D",
       {},
       "",
       ""},
      {"SKAP E040: memory full",
       "skap",
       {"--reply", "2:\\x02E040\\x03r"},
       {"0101;A"},
       {},
       2,
       "\\x04",
       {},
       "Het geheugen van de weegschaal is vol.",
       ""},
      {"SKAP fifth E001 in a row gives up",
       "skap",
       {"--reply", "2:\\x02E001\\x03w", "--reply", "3:\\x02E001\\x03w", "--reply",
        "4:\\x02E001\\x03w", "--reply", "5:\\x02E001\\x03w", "--reply", "6:\\x02E001\\x03w"},
       {"0101;A"},
       {},
       2,
       "\\x04",
       {},
       "Communicatie fout met de weegschaal.",
       ""},
      {"SKAP E023 is passed over",
       "skap",
       {"--before", "2:" + e023 + "\\p"},
       {"0101;A"},
       {},
       0,
       "\\x04",
       {"0101;A"},
       "",
       ""},
      {"with -d a refused line is traced, not reported",
       "skap",
       {"--reply", "2:\\x02E020\\x03t"},
       {"0101;A", "0101;B"},
       {"-d"},
       1,
       "\\x04",
       {"0101;B"},
       "Debug regel:",
       "Weegschaal geeft fout op regel:"},
  };
  for (const Case& c : cases) {
    SerialRun run(c.protocol, c.scaleOptions);
    ASSERT_TRUE(run.scaleStarted()) << c.name;
    EXPECT_EQ(run.drive(std::string(c.protocol) == "lq30" ? "lq30com" : "skapcom", c.input,
                        c.driverOptions),
              c.exitCode)
        << c.name << "\n"
        << run.log();
    Lines frames = run.trace();
    ASSERT_FALSE(frames.empty()) << c.name;
    if (*c.lastFrame != '\0') {
      EXPECT_EQ(frames.back(), c.lastFrame) << c.name;
    }
    EXPECT_EQ(run.received(), c.received) << c.name;
    std::string log = run.log();
    EXPECT_NE(log.find(c.inLog), std::string::npos) << c.name << "\n" << log;
    if (*c.notInLog != '\0') {
      EXPECT_EQ(log.find(c.notInLog), std::string::npos) << c.name;
    }
  }
}

// Two lines go to a scale that misbehaves from its answer to the first one
// (frame 2). Each run ends by itself with the exit code and log its outcome
// calls for; `received` is what the scale took. Where the outcome depends on
// how the driver happens to read an overlong answer in pieces (kAnyOutcome),
// it must still be told truthfully: the log's summary fits the exit code,
// and a run that says OK got every line to the scale. Each case waits out
// the driver's time-outs, so each is a test of its own that may run beside
// the others.
constexpr int kAnyOutcome = -1;
struct HostileScale {
  const char* name;
  const char* protocol;
  Lines scaleOptions;
  int exitCode;
  Lines received;
  const char* inLog;
};

const HostileScale kHostileScales[] = {
    {"Lq30Garbage",
     "lq30",
     {"--reply", "2:xyz\\r"},
     1,
     {"51;B"},
     "Weegschaal geeft fout op regel:\r\n51;A"},
    // The line goes again after the wait.
    {"SkapGarbage", "skap", {"--reply", "2:xyz"}, 0, {"0101;A", "0101;B"}, kOk},
    {"Lq30HalfAFrameThenSilence", "lq30", {"--reply", "2:\\x02BA00001"}, 0, {"51;A", "51;B"}, kOk},
    {"SkapHalfAFrameThenSilence", "skap", {"--reply", "2:\\x02E00"}, 0, {"0101;A", "0101;B"}, kOk},
    // The rest of an overlong frame answers what the driver sends next.
    {"Lq30AFrameOf5000Bytes", "lq30", {"--long", "2:5000"}, kAnyOutcome, {}, ""},
    {"SkapAFrameOf5000Bytes", "skap", {"--long", "2:5000"}, kAnyOutcome, {}, ""},
    {"Lq30BytesWithoutEnd", "lq30", {"--flood", "2"}, kAnyOutcome, {}, ""},
    {"SkapBytesWithoutEnd", "skap", {"--flood", "2"}, kAnyOutcome, {}, ""},
    {"Lq30LeavesTheLineInTheMiddleOfAFrame",
     "lq30",
     {"--reply", "2:\\x02BA", "--hangup", "2"},
     2,
     {},
     "Kan niet naar de weegschaal versturen."},
    {"SkapLeavesTheLineInTheMiddleOfAFrame",
     "skap",
     {"--reply", "2:\\x02E0", "--hangup", "2"},
     2,
     {},
     "Kan niet naar de weegschaal versturen."},
    // One silence: the line goes again.
    {"Lq30OneSilence", "lq30", {"--reply", "2:"}, 0, {"51;A", "51;B"}, kOk},
    {"SkapOneSilence", "skap", {"--reply", "2:"}, 0, {"0101;A", "0101;B"}, kOk},
    // The scale never answers again: the retries run out.
    {"Lq30NeverAnswersAgain",
     "lq30",
     {"--reply", "2:", "--reply", "3:", "--reply", "4:", "--reply", "5:"},
     2,
     {},
     "Communicatie fout met de weegschaal.\r\n51;A"},
};

class HostileScaleTest : public testing::TestWithParam<HostileScale> {};

TEST_P(HostileScaleTest, EndsTheRunWithItsResult) {
  const HostileScale& c = GetParam();
  SerialRun run(c.protocol, c.scaleOptions);
  ASSERT_TRUE(run.scaleStarted());
  bool lq30 = std::string(c.protocol) == "lq30";
  Lines input = lq30 ? Lines{"51;A", "51;B"} : Lines{"0101;A", "0101;B"};
  int exitCode = run.drive(lq30 ? "lq30com" : "skapcom", input);
  std::string log = run.log();
  if (c.exitCode == kAnyOutcome) {
    ASSERT_TRUE(exitCode >= 0 && exitCode <= 2) << exitCode;
    const char* summaries[] = {kOk, kSomeFailed, kAborted};
    EXPECT_EQ(log.rfind(summaries[exitCode], 0), 0u) << log;
    Lines received = run.received();
    for (const std::string& line : input) {
      bool taken = std::find(received.begin(), received.end(), line) != received.end();
      EXPECT_TRUE(taken || exitCode != 0) << line;
    }
    return;
  }
  EXPECT_EQ(exitCode, c.exitCode) << log;
  EXPECT_EQ(run.received(), c.received);
  EXPECT_NE(log.find(c.inLog), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(SerialDriverTest, HostileScaleTest, testing::ValuesIn(kHostileScales),
                         [](const testing::TestParamInfo<HostileScale>& param) {
                           return std::string(param.param.name);
                         });

// A reading run whose records fill the disk: the record that cannot be
// kept fails the run with the output file named in the log, the scale gets
// no acknowledgement for it, and the file holds whole records only.
TEST(SerialDriverTest, AFullDiskFailsAReadingRunAtTheRecordItStops) {
  Lines records;
  for (int i = 1; i <= 400; ++i)
    records.push_back("RECORD " + std::to_string(100000 + i) + " APPLES JONAGOLD 1KG");
  for (const char* protocol : {"lq30", "skap"}) {
    bool lq30 = std::string(protocol) == "lq30";
    SerialRun run(protocol, {}, records);
    ASSERT_TRUE(run.scaleStarted());
    testing_support::SmallDisk disk(8192);
    std::string output = disk.file("output.txt");
    EXPECT_EQ(run.drive(lq30 ? "lq30com" : "skapcom", {lq30 ? "50;ALL" : "0200;ALL"},
                        {"-o", output}, disk.prefix()),
              2)
        << protocol << " " << disk.mounted();
    std::string log = run.log();
    EXPECT_EQ(log.rfind(kAborted, 0), 0u) << protocol << "\n" << log;
    EXPECT_NE(log.find("Kan " + output + " file niet openen."), std::string::npos) << log;
    Lines kept = SerialRun::lfLines(disk.folder().read("output.txt"));
    ASSERT_GT(kept.size(), 100u) << protocol << "\n" << run.read("trace.txt");
    ASSERT_LT(kept.size(), 400u) << protocol;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i], records[i] + "\r") << protocol << " line " << i + 1;
    }
    // One acknowledgement for every record kept, none for the one lost.
    Lines trace = run.trace();
    auto acknowledgements = std::count_if(trace.begin(), trace.end(), [&](const std::string& f) {
      return lq30 ? f == "\\x06\\x0D" : f.rfind("\\x02E000\\x03", 0) == 0;
    });
    EXPECT_EQ(static_cast<std::size_t>(acknowledgements), kept.size()) << protocol;
  }
}

TEST(SkapcomTest, BreakDuringAReceiveEndsTheRun) {
  SerialRun run("skap", {"--reply", "1:"});  // the opening gets no answer
  ASSERT_TRUE(run.scaleStarted());
  run.folder().write("input.txt", SerialRun::crLf({"0101;A"}));
  platform::ChildProcess driver;
  ASSERT_TRUE(testing_support::startProgram(driver, "skapcom", run.folder().path(),
                                            {"-i", "input.txt", "-o", "output.txt", "-l", "log.txt",
                                             "-c", "comdef.dat", "-p", "progress.txt", "-d"}));
  for (int i = 0; i < 500 && run.trace().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(driver.sendBreakToGroup());
  ASSERT_TRUE(driver.waitFor(3000)) << "the break ends the receive at once";
  EXPECT_EQ(driver.exitCode(), 2);
  EXPECT_NE(run.log().find("Onderbroken door gebruiker."), std::string::npos) << run.log();
}

bool isLink(const std::string& name) {
  return std::filesystem::is_symlink(std::filesystem::symlink_status(name));
}

// A scale holds what selecting runs write: a polling or reading run gets
// the PLUs written and not deleted since, from the same run of the
// simulator and, through its records file, from the next one.
TEST(SerialScaleTest, GivesBackThePlusWrittenAndNotDeleted) {
  struct Protocol {
    const char* name;
    const char* program;
    std::string write, remove, read;  // the record codes and their ";"
  } protocols[] = {{"lq30", "lq30com", "51;", "55;", "50;"},
                   {"skap", "skapcom", "0101;", "0102;", "0200;"}};
  for (const Protocol& p : protocols) {
    SerialRun run(p.name, {});
    ASSERT_TRUE(run.scaleStarted()) << p.name;
    // The output of a read of `number`.
    auto readBack = [&](const std::string& number) {
      int exitCode = run.drive(p.program, {p.read + number});
      return exitCode == 0 ? run.read("output.txt") : "exit code " + std::to_string(exitCode);
    };
    const std::string bananas = p.write + "1001;BANANAS;199;1";
    const std::string apples = p.write + "1002;APPLES;249;1";
    const std::string ripe = p.write + "1001;RIPE BANANAS;219;1";
    ASSERT_EQ(run.drive(p.program, {bananas, apples, ripe}), 0) << p.name;
    EXPECT_EQ(readBack("0"), SerialRun::crLf({ripe, apples})) << p.name;
    EXPECT_EQ(readBack("1002"), SerialRun::crLf({apples})) << p.name;
    ASSERT_EQ(run.drive(p.program, {p.remove + "1001"}), 0) << p.name;
    EXPECT_EQ(readBack("0"), SerialRun::crLf({apples})) << p.name;
    EXPECT_EQ(run.read("records.txt"), apples + "\n") << p.name;

    ASSERT_EQ(run.stopScale(SIGTERM), 0) << p.name;
    run.startScale();
    ASSERT_TRUE(run.scaleStarted()) << p.name;
    EXPECT_EQ(readBack("0"), SerialRun::crLf({apples})) << p.name;
    ASSERT_EQ(run.drive(p.program, {p.remove + "0"}), 0) << p.name;
    EXPECT_EQ(readBack("0"), "") << p.name;
  }
}

// However it ends, the simulator ends well and takes its line's link
// along, which would otherwise lead to whatever terminal gets the line's
// number next; a link another simulator has made since is that one's.
TEST(SerialScaleTest, ItsEndTakesItsOwnLinkAlong) {
  for (int signal : {SIGINT, SIGTERM}) {
    SerialRun run("lq30", {});
    ASSERT_TRUE(run.scaleStarted());
    EXPECT_EQ(run.stopScale(signal), 0) << signal;
    EXPECT_FALSE(isLink(run.folder().file("line"))) << signal;
  }

  // Leaving the line in the middle of a session keeps what the scale took.
  SerialRun leaving("lq30", {"--hangup", "3"});
  ASSERT_TRUE(leaving.scaleStarted());
  EXPECT_EQ(leaving.drive("lq30com", {"51;1;A;1;1", "51;2;B;2;1", "51;3;C;3;1"}), 2);
  EXPECT_EQ(leaving.scaleEnd(), 0);
  EXPECT_FALSE(isLink(leaving.folder().file("line")));
  EXPECT_EQ(leaving.read("records.txt"), "51;1;A;1;1\n51;2;B;2;1\n");

  SerialRun first("skap", {});
  ASSERT_TRUE(first.scaleStarted());
  const std::string link = first.folder().file("line");
  const std::filesystem::path firstLine = std::filesystem::read_symlink(link);
  platform::ChildProcess second;
  ASSERT_TRUE(second.start({testing_support::programPath("serialscale"), "--link", link}));
  std::error_code error;
  std::filesystem::path secondLine = firstLine;
  for (int i = 0; i < 500 && (secondLine == firstLine || error); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    secondLine = std::filesystem::read_symlink(link, error);
  }
  ASSERT_NE(secondLine, firstLine);
  EXPECT_EQ(first.stopScale(SIGTERM), 0);
  EXPECT_EQ(std::filesystem::read_symlink(link, error), secondLine);
  ::kill(second.pid(), SIGTERM);
  ASSERT_TRUE(second.waitFor(5000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(isLink(link));
}

TEST(SkapcomTest, LogThatCannotBeMadeEndsTheRun) {
  SerialRun run("skap", {});
  ASSERT_TRUE(run.scaleStarted());
  run.folder().write("log.txt/in-the-way", "");  // a folder where the log should go
  EXPECT_EQ(run.drive("skapcom", {"0101;A"}), 2);
  EXPECT_TRUE(run.trace().empty());
}

}  // namespace
