/*
 * Parses the program's options, loads text files as trimmed lines and distributes command lines
 * over the scales. ScaleTable::read and its caller's command lines share the rules of
 * readTextLines; sort files each command line under its number, and spread then consults the table
 * to copy the lines meant for every scale. Call sort before spread: lines sorted into list 0
 * afterwards stay there uncopied.
 */
#include "subdrivers/network/run_input.h"

#include "platform/os_file.h"
#include "subdrivers/network/field_splitter.h"

namespace network {

namespace {

// The last number of a dotted IPv4 address, or -1 when it is not one.
int lastNumberOf(std::string_view address) {
  int parts = 0;
  int last = -1;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = address.find('.', start);
    std::string_view part =
        address.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // The length limit also refuses a part such as "0001", whose value would fit.
    std::optional<int> number = part.size() <= 3 ? decimalFigures(part) : std::nullopt;
    if (!number || *number > 255) return -1;
    last = *number;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4 ? last : -1;
}

}  // namespace

bool Arguments::parse(const std::vector<std::string>& arguments) {
  programDirectory = programDirectoryOf(arguments.empty() ? "" : arguments[0]);
  bool progressGiven = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Handled before the check below, which demands a following value and would refuse a closing
    // -d.
    if (option == "-d") {
      debug = true;
      continue;
    }
    if (option.size() != 2 || option[0] != '-' || i + 1 >= arguments.size() ||
        arguments[i + 1].empty() || arguments[i + 1][0] == '-') {
      return false;
    }
    // Advancing i here keeps the loop from reading the value as the next option.
    const std::string& value = arguments[++i];
    switch (option[1]) {
      case 'i':
        input = value;
        break;
      case 'o':
        output = value;
        break;
      case 'l':
        log = value;
        break;
      case 'c':
        configuration = value;
        break;
      case 'p':
        progress = value;
        progressGiven = true;
        break;
      default:
        return false;
    }
  }
  if (!progressGiven) progress = programDirectory + "progress.txt";
  return true;
}

std::string usageLine(const std::string& programPath) {
  return "Usage: " + programPath +
         " [-i <inputfile>] [-o <outputfile>] [-l <logfile>] [-c <configfile>]"
         " [-p <progressfile>] [-d]";
}

std::string programDirectoryOf(std::string_view path) {
  // The separator stays in the result so that a file name can be appended directly:
  // "./net/skapeth" gives "./net/".
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return ".\\";
  return std::string(path.substr(0, cut + 1));
}

std::optional<std::vector<std::string>> readTextLines(const std::string& path,
                                                      std::size_t longest) {
  platform::OsFile file;
  if (!file.open(path, platform::OpenMode::ReadBinary)) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  // Finishes the collected line. One CR is removed, so CR LF and LF files read alike. Blanks are
  // skipped before the "#" test, so indented comments are dropped too, and `longest` counts from
  // the first character after them.
  auto take = [&lines, &line, longest] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] != '#') {
      lines.push_back(line.substr(start, longest));
    }
    line.clear();
  };
  for (int c; (c = file.readByte()) >= 0;) {
    if (c == '\n') {
      take();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  // Takes a last line that has no line end; after a closing LF the line is empty and nothing is
  // added.
  take();
  return lines;
}

bool ScaleTable::read(const std::string& path) {
  // Lines are cut to 62 characters before they are split, so the field checks see only the
  // shortened text.
  std::optional<std::vector<std::string>> lines = readTextLines(path, 62);
  if (!lines) return false;
  std::vector<std::string> fields;
  for (const std::string& line : *lines) {
    if (!splitFields(line, fields) || fields.size() != 4 || fields[1].size() > 15 ||
        fields[2].size() > 19 || fields[3].size() > 19) {
      continue;
    }
    std::optional<int> scale = decimalFigures(fields[0]);
    // An empty address would mark the scale as undefined and could wipe an earlier entry, so such
    // a line is skipped.
    if (!scale || *scale >= kScales || fields[1].empty()) continue;
    // An address that is no dotted IPv4 address is kept: the scale's
    // session reports it ("EN2") for each of its lines.
    int last = lastNumberOf(fields[1]);
    set(*scale, {fields[1], last < 0 ? 0 : 2000 + last, fields[2], fields[3]});
  }
  return true;
}

void CommandLists::sort(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string_view first = std::string_view(line).substr(0, line.find(','));
    int list = decimalFigures(first).value_or(kInvalid);
    // 64 joins the invalid list instead of getting a list of its own.
    if (list >= ScaleTable::kScales) list = kInvalid;
    lists_[static_cast<std::size_t>(list)].push_back(line);
  }
}

void CommandLists::spread(const ScaleTable& scales) {
  std::vector<std::string>& everyScale = lists_[kEveryScale];
  // Starts at 1 because list 0 is the source: appending to it while iterating over it would
  // invalidate the loop.
  for (int scale = 1; scale < ScaleTable::kScales; ++scale) {
    if (!scales[scale].defined()) continue;
    for (const std::string& line : everyScale) {
      // For scale 7, 0,"D",25,0 becomes 7,"D",25,0; a line without a comma becomes the bare
      // number. Copies land behind the lines the scale already has.
      std::size_t comma = line.find(',');
      std::string copy = std::to_string(scale);
      if (comma != std::string::npos) copy += line.substr(comma);
      lists_[static_cast<std::size_t>(scale)].push_back(std::move(copy));
    }
  }
  everyScale.clear();
}

std::size_t CommandLists::total() const {
  std::size_t count = 0;
  // List 0 is left out because spread turns each of its lines into one copy per defined scale, and
  // those are counted.
  for (std::size_t list = 1; list < lists_.size(); ++list) count += lists_[list].size();
  return count;
}

}  // namespace network
