/*
 * Takes a serial program from its command line to its exit code. The command line fills the
 * settings table first, then the log and progress files are opened, and the configuration file
 * adds the line settings. The first input line selects the mode, and only then is the port set up
 * and a Session run. The settings, log, progress file and port live in runSerialProgram() and are
 * shared by reference through RunContext, so they must outlive it.
 */
#include "subdrivers/serial/com/serial_program.h"

#include <iostream>

#include "platform/break_signal.h"
#include "platform/serial_port.h"
#include "subdrivers/serial/com/session.h"

namespace serial {

namespace {

// The settings `comdef.dat` fills, from its lines 1 and 3 to 6.
constexpr const char* kComdefSettings[] = {"DEVICE",   nullptr,    "BAUDRATE",
                                           "DATABITS", "STOPBITS", "PARITY"};

// Goes through run.print(), so it appears in verbose mode only.
void printUsage(const RunContext& run, const ProgramTraits& traits) {
  std::string name = traits.name;
  std::string text = "=======================================\n";
  text += "Vexo " + traits.protocolName + " Windows driver\n";
  text += "Version " + traits.version + ", " + traits.date + "\n";
  text += "=======================================\n";
  text += "Usage: " + name + " [options]\n";
  text += "  Inputfile          -i <inputfile>,         default: input.txt;\n";
  text += "  Outputfile         -o <outputfile>,        default: output.txt;\n";
  text += "  Log file           -l <logfile>,           default: " + name + ".log;\n";
  text += "  Configuration file -c <configurationfile>, default: comdef.dat;\n";
  text += "  Progress file      -p <progressfile>,      default: progress.txt;\n";
  text += "  Debug mode         -d ,                    creates an extended logfile;\n";
  text += "  Verbose            -v ,                    prints extra information to stout.\n";
  run.print(text);
}

}  // namespace

std::string serialUsage(const std::string& name) {
  return "usage: " + name +
         " [-i input] [-o output] [-l log] [-c comdef.dat] [-p progress] [-d] [-v]\n"
         "Defaults: input.txt, output.txt, " +
         name + ".log, comdef.dat, progress.txt; see " + name + "(1).\n";
}

namespace {

// Reads comdef.dat into the settings: message 1 when a file named on the
// command line cannot be opened, message 7 for each line 1, 3, 4, 5 or 6
// that the file lacks.
void readComdef(RunContext& run, SettingsTable& settings) {
  // Only a file the user asked for is reported when it cannot be opened; without the default file
  // the run goes on silently with the fallbacks of lineSettings() and setUpPort().
  bool named = settings.word("CONFIGURATIONFILE").has_value();
  std::string path = run.path("CONFIGURATIONFILE", "comdef.dat");
  platform::OsFile file;
  if (!file.open(path, platform::OpenMode::ReadBinary)) {
    if (named) run.log.write(1, path);
    return;
  }
  std::string line;
  // Each pass takes one line of the file, so the order of the table is the order of the lines. The
  // null entry still has its line read, since otherwise the settings after it would shift by one.
  for (const char* setting : kComdefSettings) {
    bool present = false;
    line.clear();
    // `present` tells an empty line from a missing one: a lone LF sets it, the end of the file
    // does not. Characters past the 99th are dropped but still consumed, so the next setting
    // starts on its own line.
    for (int c; (c = file.readByte()) >= 0;) {
      present = true;
      if (c == '\n') break;
      if (line.size() < 99) line.push_back(static_cast<char>(c));
    }
    if (setting == nullptr) continue;
    if (!present) {
      run.log.write(7);
      continue;
    }
    // Without this a file with CR LF line ends would leave the CR in the last word of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    std::string word;
    if (start != std::string::npos) {
      // Keeps the first word, so "  COM2 port" gives "COM2" and the rest of the line can serve as
      // a remark. When no blank follows, the count is computed from npos and simply reaches the
      // end of the line.
      word = line.substr(start, line.find_first_of(" \t", start) - start).substr(0, 32);
    }
    settings.add(setting, word);
  }
}

// Turns the settings into values the port accepts; a missing, non-numeric or unsupported value
// falls back to 9600 baud, 8 data bits, 1 stop bit or no parity, without a message.
platform::SerialSettings lineSettings(const SettingsTable& settings, const ProgramTraits& traits) {
  platform::SerialSettings line;
  long speed = settings.integer("BAUDRATE").value_or(9600);
  // 9600 needs no test because it is also the fallback. A setting of 2400 becomes 9600, and so
  // does 38400 unless the traits allow the fastest line.
  bool known = speed == 4800 || speed == 19200 || (traits.fastestLine && speed == 38400);
  line.baudRate = known ? static_cast<int>(speed) : 9600;
  line.dataBits = settings.integer("DATABITS").value_or(8) == 7 ? 7 : 8;
  line.stopBits = settings.integer("STOPBITS").value_or(1) == 2 ? 2 : 1;
  // Parity is given as a number, 1 for even and 2 for odd. The word "even" is not a number and
  // therefore means none.
  long parity = settings.integer("PARITY").value_or(0);
  line.parity = parity == 1   ? platform::SerialSettings::Parity::Even
                : parity == 2 ? platform::SerialSettings::Parity::Odd
                              : platform::SerialSettings::Parity::None;
  return line;
}

// Opens and sets up the port; a failure leaves it closed (every send then fails).
void setUpPort(RunContext& run, const ProgramTraits& traits) {
  // Comes before the exchange because Session::receive() checks for a break request after its
  // reads.
  platform::installOneShotBreakHandler();
  std::string device = run.settings.word("DEVICE").value_or("COM1");
  // keepSettings() can fail with the port already open, so both failures go through the release
  // below. The device name is passed twice: once for the "%s" and once as the extra text.
  if (!run.port.open(platform::serialDeviceName(device)) || !run.port.keepSettings()) {
    run.log.write(9, device, device);
    run.port.release(0);
    return;
  }
  platform::SerialSettings line = lineSettings(run.settings, traits);
  const char* parity = line.parity == platform::SerialSettings::Parity::Even  ? "Even"
                       : line.parity == platform::SerialSettings::Parity::Odd ? "Odd"
                                                                              : "None";
  run.print("Serial settings:\nBaudrate: " + std::to_string(line.baudRate) +
            ",  Databits: " + std::to_string(line.dataBits) +
            ",  Stopbits: " + std::to_string(line.stopBits) + ",  Parity: " + parity + "\n");
  // A failure here writes no log entry of its own; it shows up later, when Session::send() finds
  // the port closed.
  if (!run.port.apply(line, traits.timeouts)) run.port.release(0);
}

// The first input line, or empty (message 1 and result 2 when the file
// cannot be opened).
std::string firstLine(RunContext& run) {
  // This reader is local and Session::run() opens the file anew, so looking at the first line does
  // not use it up.
  InputFile input;
  std::string path = run.path("INPUTFILE", "input.txt");
  if (!input.open(path)) {
    run.log.write(1, path);
    run.raise(2);
    return {};
  }
  std::string line;
  input.next(1000, line, [&run] {
    run.print("Internal Error: Line from inputfile does not fit into buffer\n");
  });
  return line;
}

// Puts the summary into the log, so every return after the log has been created has to pass
// through here.
int finish(RunContext& run, int exitCode) {
  run.log.finish(exitCode);
  run.progress.close();
  return exitCode;
}

}  // namespace

bool readCommandLine(const std::vector<std::string>& arguments, SettingsTable& settings) {
  static const std::pair<const char*, const char*> kValueOptions[] = {
      {"-i", "INPUTFILE"},         {"-o", "OUTPUTFILE"},   {"-l", "LOGFILE"},
      {"-c", "CONFIGURATIONFILE"}, {"-p", "PROGRESSFILE"},
  };
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const char* name = nullptr;
    std::string value;
    if (argument == "-d" || argument == "-v") {
      name = argument == "-d" ? "DEBUGLOG" : "VERBOSE";
      // The value is just the option itself; the caller tests whether the entry exists.
      value = argument;
    } else {
      for (const auto& [option, setting] : kValueOptions) {
        if (argument == option && i + 1 < arguments.size()) {
          name = setting;
          // Steps over the value so that it is not read as an option: "-o -d" names an output file
          // "-d" and does not turn on debug. `argument` stays bound to the option, so the
          // remaining comparisons cannot match the value.
          value = arguments[++i];
        }
      }
    }
    if (name != nullptr && !settings.add(name, value)) return false;
  }
  return true;
}

std::string programDirectoryOf(std::string path) {
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return {};
  // Keeps the separator, so a default file name can be appended directly: in "./lq/lq30com" the
  // cut is at 4 and five characters, "./lq/", remain.
  return path.substr(0, std::min<std::size_t>(cut + 1, 259));
}

int runSerialProgram(LineProtocol& protocol, const std::vector<std::string>& arguments) {
  const ProgramTraits& traits = protocol.traits();
  SettingsTable settings;
  bool verbose = false;
  // Scanned apart from the table, because a table that runs full may do so before -v is stored.
  for (const std::string& argument : arguments) verbose |= argument == "-v";
  if (!readCommandLine(arguments, settings) && verbose) {
    std::cout << "More than " << SettingsTable::kMaximumEntries
              << " items found in configuration file\n";
  }
  SerialLog log(traits);
  ProgressFile progress;
  platform::SerialPort port;
  // `run.settings` refers to the same table that readComdef() extends below, which is how the port
  // setup sees those values.
  RunContext run{settings, log, progress, port,
                 programDirectoryOf(arguments.empty() ? "" : arguments[0])};
  bool debug = settings.find("DEBUGLOG") != nullptr;
  run.verbose = settings.find("VERBOSE") != nullptr;

  bool logged = log.create(run.path("LOGFILE", traits.name + ".log"));
  if (!logged && traits.filesRequired) {
    std::cout << "Error opening log-file. SKAPcom driver is terminated\n";
    return 2;
  }
  // Enabled this early so that a failure to create the progress file can be logged. Programs that
  // do not require the files enable the log only after the progress file exists, so without it
  // they run unlogged.
  if (traits.filesRequired) log.enable(debug);
  std::string progressPath = run.path("PROGRESSFILE", "progress.txt");
  if (!progress.create(progressPath)) {
    if (traits.filesRequired) {
      log.write(1, progressPath);
      std::cout << "Error opening log-file. SKAPcom driver is terminated\n";
      return finish(run, 2);
    }
  } else {
    log.enable(debug);
    if (log.enabled()) progress.enable();  // without a log there is no progress either
  }
  printUsage(run, traits);
  // Has to follow the enabling of the log, or its messages 1 and 7 would be lost, and to precede
  // setUpPort(), which uses the values.
  readComdef(run, settings);

  std::string first = firstLine(run);
  if (first.empty()) return finish(run, 2);
  // The number at the start of the line decides the mode; "0101;A" yields 101. A line without a
  // number, or with one the protocol does not know, ends the run before the port is touched.
  std::optional<long> code = leadingNumber(first);
  std::optional<int> mode = code ? protocol.modeOf(*code) : std::nullopt;
  if (!mode) {
    log.write(8);
    return finish(run, 2);
  }
  setUpPort(run, traits);
  int result = Session(run, protocol).run(*mode);
  port.release(100);
  return finish(run, result);
}

}  // namespace serial
