// kelvra-status: what the engine's runs delivered to each scale of the store
// in the current folder, by the store's delivery journal.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "common/delivery_journal.h"
#include "common/program_info.h"
#include "engine/status/scale_status.h"
#include "platform/file_replacement.h"

namespace {

// The exit codes promised here are the values main and writeResend return, so they must change
// together.
constexpr const char* kUsage =
    "Usage: kelvra-status [--json] [--history SCALE] [--resend FILE]\n"
    "  (no option)      a line per scale: its last result, when it last got all it\n"
    "                   was sent, and how many lines it did not take since\n"
    "  --history SCALE  every run of the journal that addressed SCALE\n"
    "  --resend FILE    writes the lines the scales did not take in the last run,\n"
    "                   each addressed to its scale, as a back-office file for\n"
    "                   kelvra -i FILE\n"
    "  --json           the line per scale, or the history, as JSON\n"
    "Exit code: 0 every scale's last result is delivered (with --resend: the file\n"
    "was written), 1 a scale's is not, 2 a wrong command line or a journal or\n"
    "config.cfg that cannot be read.\n";

// An empty `resendFile` means that no resend was asked for. The history needs a flag of its own,
// because 0 is also the scale's value when none was given.
struct StatusOptions {
  bool json = false;
  bool history = false;
  std::int32_t scale = 0;
  std::string resendFile;
};

// Goes through the arguments once, taking an option's value along with it. An unknown word, a
// missing value or a second --history or --resend ends in false.
bool parseOptions(const std::vector<std::string>& arguments, StatusOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    if (argument == "--json") {
      options.json = true;
    } else if (argument == "--history" && hasValue && !options.history) {
      const std::string& value = arguments[++i];
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.scale);
      // The number must fill the whole value: for "12x" the parse stops at the x and the command
      // line is refused.
      if (error != std::errc() || end != value.data() + value.size()) return false;
      options.history = true;
    } else if (argument == "--resend" && hasValue && options.resendFile.empty()) {
      options.resendFile = arguments[++i];
      // An empty name would look the same as no --resend at all, and the status table would be
      // printed instead.
      if (options.resendFile.empty()) return false;
    } else {
      return false;
    }
  }
  // The two ask for different outputs, and main carries out only one of them.
  return !(options.history && !options.resendFile.empty());
}

// Returns the program's exit code. The file is written even when no line was missed, and is then
// empty.
int writeResend(const common::DeliveryJournal& journal, const std::string& fileName) {
  std::int64_t lines = 0;
  std::int64_t unaddressed = 0;
  std::string text = engine::resendText(journal, lines, unaddressed);
  platform::FileReplacement file;
  // The steps run in this order and stop at the first that fails, so nothing is committed after a
  // failed write.
  if (!file.begin(fileName, platform::OpenMode::WriteBinary) || !file.write(text) ||
      !file.commit()) {
    std::cerr << "kelvra-status: " << fileName << " cannot be written\n";
    return 2;
  }
  std::cout << fileName << ": " << lines << " line(s) to send again\n";
  // Left-out lines are only told on the error output; the exit code stays 0 because the file
  // itself was written.
  if (unaddressed > 0) {
    std::cerr << "kelvra-status: " << unaddressed
              << " line(s) could not be addressed to their scale and are left out; "
                 "kelvra-status --history SCALE shows them\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before parseOptions, which would refuse any option it does not know.
  if (common::answerAboutRequest({argv, argv + argc}, "kelvra-status", kUsage, std::cout)) {
    return 0;
  }
  StatusOptions options;
  if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::cerr << "kelvra-status: invalid command line\n\n" << kUsage;
    return 2;
  }
  common::DeliveryJournal journal;
  std::vector<engine::StoreScale> scales;
  std::string error;
  // Both are read whatever was asked for, so a history or a resend also ends with 2 when
  // "config.cfg" cannot be read. The second read is not tried after the first fails, which keeps
  // the first one's `error`.
  if (!journal.read(common::DeliveryJournal::kFileName, error) ||
      !engine::readStoreScales("config.cfg", scales, error)) {
    std::cerr << "kelvra-status: " << error << "\n";
    return 2;
  }
  if (!options.resendFile.empty()) return writeResend(journal, options.resendFile);
  if (options.history) {
    if (options.json) {
      engine::printHistoryJson(options.scale, journal, std::cout);
    } else {
      engine::printHistory(options.scale, journal, std::cout);
    }
    // A history gives 0 whatever it shows, even for a scale that is in no run.
    return 0;
  }
  std::vector<engine::ScaleStatus> statuses = engine::scaleStatuses(scales, journal);
  if (options.json) {
    engine::printStatusJson(statuses, journal, std::cout);
  } else {
    engine::printStatusTable(statuses, journal, std::cout);
  }
  return engine::allDelivered(statuses) ? 0 : 1;
}
