/*
 * Answers a program's lone --version or --help on the stream it is given, and cuts a program path
 * down to the bare name.
 */
#include "common/program_info.h"

namespace common {

std::string_view systemVersion() { return KELVRA_VERSION; }

bool answerAboutRequest(const std::vector<std::string>& arguments, std::string_view name,
                        std::string_view usage, std::ostream& out) {
  if (arguments.size() != 2) return false;
  if (arguments[1] == "--version") {
    out << name << ' ' << systemVersion() << '\n';
    return true;
  }
  if (arguments[1] == "--help") {
    out << usage;
    if (!usage.empty() && usage.back() != '\n') out << '\n';
    return true;
  }
  return false;
}

std::string_view programNameOf(std::string_view path) {
  std::size_t folderEnd = path.find_last_of("/\\");
  if (folderEnd != std::string_view::npos) path.remove_prefix(folderEnd + 1);
  constexpr std::string_view kExe = ".exe";
  // The strict > keeps a name that is only ".exe" whole, so cutting the ending never leaves an
  // empty name; "kelvra.exe" (10 > 4) becomes "kelvra".
  if (path.size() > kExe.size() && path.substr(path.size() - kExe.size()) == kExe) {
    path.remove_suffix(kExe.size());
  }
  return path;
}

}  // namespace common
