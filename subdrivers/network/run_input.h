#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace network {

/// The options of a run. `parse` takes the arguments after the program path.
struct Arguments {
  std::string input = "input.txt";
  std::string output = "output.txt";
  std::string log = "log.txt";
  std::string configuration = "netwerk.cfg";
  std::string progress;  ///< the program directory + "progress.txt" when not given
  std::string programDirectory;
  bool debug = false;

  /// Reads the command line (`arguments[0]` is the program path). Every
  /// option is "-" and a letter; all but -d take the next argument, which
  /// must not begin with "-". False for anything else.
  bool parse(const std::vector<std::string>& arguments);
};

/// The usage line printed for a command-line error.
std::string usageLine(const std::string& programPath);

/// The program's folder from its path: up to and with the last "\" or "/"
/// (a path written with forward slashes is split at them as well), ".\"
/// when the path has neither.
std::string programDirectoryOf(std::string_view path);

/// The text lines of a file as the run reads them: leading blanks and tabs
/// dropped, empty lines and lines that begin with "#" skipped, each line
/// cut at `longest` characters. Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> readTextLines(const std::string& path, std::size_t longest);

/// One scale of "netwerk.cfg".
struct ScaleEntry {
  std::string address;  ///< dotted IPv4; empty: the scale is not defined
  int port = 0;         ///< 2000 + the last number of the address
  std::string protocol1, protocol2;
  bool defined() const { return !address.empty(); }
};

/// The scales 0 to 63 of "netwerk.cfg". A line is taken when it has exactly
/// four fields, a scale number of decimal figures from 0 to 63, a dotted
/// IPv4 address of at most 15 characters whose numbers are 0 to 255, and
/// protocol names of at most 19 characters; any other line is ignored, as a
/// line with another number of fields is. A later line for a number
/// replaces an earlier one.
class ScaleTable {
 public:
  static constexpr int kScales = 64;
  /// False when the file cannot be opened.
  bool read(const std::string& path);
  const ScaleEntry& operator[](int scale) const {
    return entries_[static_cast<std::size_t>(scale)];
  }
  void set(int scale, ScaleEntry entry) {
    entries_[static_cast<std::size_t>(scale)] = std::move(entry);
  }

 private:
  std::array<ScaleEntry, kScales> entries_;
};

/// The command lines of a run by scale: list n (1 to 63) for scale n, list
/// 0 for every scale, list 65 for lines whose scale number is not valid.
class CommandLists {
 public:
  static constexpr int kEveryScale = 0;
  static constexpr int kInvalid = 65;
  /// Sorts `lines` into the lists by their first comma-separated field:
  /// decimal figures only with a value of 0 to 63, else the invalid list.
  void sort(const std::vector<std::string>& lines);
  /// Appends each line of list 0 to the list of every defined scale, its
  /// first field replaced by the scale's number, and empties list 0.
  void spread(const ScaleTable& scales);
  std::vector<std::string>& operator[](int list) { return lists_[static_cast<std::size_t>(list)]; }
  /// The lines of lists 1 to 65.
  std::size_t total() const;

 private:
  std::array<std::vector<std::string>, 66> lists_;
};

}  // namespace network
