// Test tool: a fake sub-driver or plug-in for whole engine runs, the same on
// every system. Copied into a store under the name a test gives it (the
// sub-drivers of tests/support/full_store.h are "fake"), it reads what it
// should do from "<name>.behaviour" in its current folder, one setting a
// line:
//   record FILE   appends its command line to FILE (a sub-driver's default:
//                 calls.txt); the program as "./<folder>/<name>" with "/"
//                 for "\" and without ".exe", so the line reads the same on
//                 every system
//   log TEXT      a sub-driver's log line (default "00;done")
//   answers FILE  a sub-driver's output file is a copy of FILE (default: an
//                 answer "OK" + line for every line of its input)
//   no-log        a sub-driver writes an empty output file and no log
//   empty-second  empties the file its second argument names
//   remove-second removes the file its second argument names
//   exit N        ends with exit code N (default 0)
//   hang N        waits N seconds after its work before it ends (a program
//                 that overruns its time)
//   plug-in       it is a plug-in: it records nothing unless told, and
//                 writes no sub-driver's files
// Otherwise it is a sub-driver: its files are those of -i, -o and -l.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Settings = std::map<std::string, std::string>;

std::string readAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string normalised(std::string text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

// The name the program was started as, as the command line gives it.
std::string programName(const std::string& argument0) {
  std::string name = normalised(argument0);
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  return name;
}

Settings readSettings(const std::string& program) {
  Settings settings;
  std::string base = std::filesystem::path(program).filename().string();
  std::ifstream in(base + ".behaviour", std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t blank = line.find(' ');
    settings[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  return settings;
}

std::string option(const std::vector<std::string>& arguments, const std::string& name) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == name) return arguments[i + 1];
  }
  return "";
}

void answer(const std::string& input, const std::string& output) {
  std::ofstream out(output, std::ios::binary);
  std::string text = readAll(input);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    out << "OK" << text.substr(start, length) << "\r\n";
  }
}

void runAsSubDriver(const std::vector<std::string>& arguments, const Settings& settings) {
  std::string output = option(arguments, "-o");
  if (settings.contains("no-log")) {
    std::ofstream(output, std::ios::binary);
    return;
  }
  auto answers = settings.find("answers");
  if (answers != settings.end()) {
    std::ofstream(output, std::ios::binary) << readAll(answers->second);
  } else {
    answer(option(arguments, "-i"), output);
  }
  auto log = settings.find("log");
  std::ofstream(option(arguments, "-l"), std::ios::binary)
      << (log != settings.end() ? log->second : "00;done") << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = programName(argc > 0 ? argv[0] : "fake");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  Settings settings = readSettings(program);
  bool subDriver = !settings.contains("plug-in");

  auto record = settings.find("record");
  std::string callsFile = record != settings.end() ? record->second : subDriver ? "calls.txt" : "";
  if (!callsFile.empty()) {
    std::string call = program;
    for (const std::string& argument : arguments) call += " " + normalised(argument);
    std::ofstream(callsFile, std::ios::binary | std::ios::app) << call << "\n";
  }
  if (settings.contains("empty-second") && arguments.size() > 1) {
    std::ofstream(arguments[1], std::ios::binary);
  }
  if (settings.contains("remove-second") && arguments.size() > 1) {
    std::error_code ignored;
    std::filesystem::remove(arguments[1], ignored);
  }
  if (subDriver) runAsSubDriver(arguments, settings);
  auto hang = settings.find("hang");
  if (hang != settings.end())
    std::this_thread::sleep_for(std::chrono::seconds(std::stoi(hang->second)));
  auto code = settings.find("exit");
  return code != settings.end() ? std::stoi(code->second) : 0;
}
