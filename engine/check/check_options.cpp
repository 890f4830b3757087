/*
 * Turns the command line into CheckOptions and holds the help text. Arguments are taken from left
 * to right, and the first one that does not fit ends the parse. Options are stored as they are
 * met, so after a false result `options` may be partly filled and should not be used.
 */
#include "engine/check/check_options.h"

namespace engine {

bool parseCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options) {
  // Only remembered during the loop, because --preview may come after -G, as in "-G --preview
  // in.txt".
  bool gui = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Parsing goes on, so an unknown argument after --help still makes the line invalid.
      options.help = true;
    } else if (argument == "--quiet") {
      options.quiet = true;
    } else if (argument == "--werror") {
      options.werror = true;
    } else if (argument == "-G") {
      gui = true;
    } else if (argument == "--preview" && i + 1 < arguments.size()) {
      // Takes the next argument as it stands, even one starting with "-", and steps past it. With
      // nothing after it, --preview fails the condition above and ends in the false branch. A
      // second --preview replaces the first file.
      options.preview = arguments[++i];
    } else {
      return false;
    }
  }
  // An empty file name counts as no preview, so `--preview "" -G` is refused as well.
  if (gui && options.preview.empty()) return false;
  // Without -G the caller mode keeps the default from CheckOptions, "bo".
  if (gui) options.callerMode = "gui";
  return true;
}

const char* checkUsage() {
  // The option names and exit codes are repeated here by hand: a change to the parser or to the
  // program's return values has to be made in this text too.
  return "NAME\n"
         "    kelvra-check - check a store's definitions, or preview a run\n"
         "\n"
         "SYNOPSIS\n"
         "    kelvra-check [--quiet] [--werror]\n"
         "    kelvra-check --preview FILE [-G]\n"
         "\n"
         "DESCRIPTION\n"
         "    Run in a store folder, as the engine is. Without --preview, loads every\n"
         "    file the engine would load for both caller modes and every sub-driver,\n"
         "    with the engine's own readers, and prints each finding as\n"
         "    \"file:line: severity: text [code]\" with the line it is about below it,\n"
         "    sorted by file and line. The codes are listed in docs/definitions.md.\n"
         "\n"
         "    With --preview, translates FILE as the engine would (-G: as the\n"
         "    configuration program's caller mode) and prints, per sub-driver and\n"
         "    batch, the input and configuration files the run would write, then the\n"
         "    status lines it would give. No sub-driver or plug-in is started and no\n"
         "    file of the store is changed.\n"
         "\n"
         "OPTIONS\n"
         "    --quiet    print errors and warnings only, without the summary line\n"
         "    --werror   count warnings as errors for the exit code\n"
         "    --help     print this text\n"
         "\n"
         "EXIT STATUS\n"
         "    0  no error (with --werror: no error and no warning); a preview that\n"
         "       went through\n"
         "    1  errors found; a preview whose translation stopped\n"
         "    2  the command line is invalid\n";
}

}  // namespace engine
