/*
 * Fills gaps in a file of hourly 53U records: fillHours walks the lines beside a counter that
 * rises in hundreds, adds a fillerFor record where an hour is absent, and writes the result back
 * over the same file.
 */
#include "plugins/hourfill/hour_filling.h"

#include <cstdio>
#include <string>

#include "common/text_file.h"
#include "common/text_util.h"

namespace plugins {

namespace {

constexpr char kUnitSeparator = '\x1f';
constexpr int kLastHour = 2400;

std::string fillerFor(int hour) {
  char figures[16];
  std::snprintf(figures, sizeof figures, "%04d", hour);
  std::string record = "53U";
  record += figures;
  record += kUnitSeparator;
  record += "900000000";
  record += kUnitSeparator;
  record += "K000";
  record += kUnitSeparator;
  return record;
}

}  // namespace

Outcome fillHours(const PlugInFiles& files) {
  common::TextLineList lines;
  if (!readLines(files.output, lines)) return Outcome::Failure;
  if (lines.empty()) return Outcome::Success;

  common::TextFile trace;
  // A fixed name in the current folder: a link planted there is not followed.
  trace.openNotFollowingLinks(".\\mydebug.txt", platform::OpenMode::WriteText);
  const std::string& first = lines[0].text;
  if (first.size() < 3) return Outcome::Failure;
  if (first.compare(0, 3, "53U") != 0) return Outcome::Success;

  std::string result;
  int counter = 100;
  // With hours 0100 and 0300, the first record moves the counter to 200; the second draws a filler
  // for 0200, matches at 300 and leaves 400.
  for (const common::TextLine& line : lines) {
    // Prefix and hour take seven characters. Failing here leaves the output file untouched, as it
    // is written only at the end.
    if (line.text.size() < 7) return Outcome::Failure;
    int hour = common::parseDecimalInt(line.text.substr(3, 4));
    trace.write("Starting hour {" + std::to_string(counter) + "} current line hour {" +
                std::to_string(hour) + "}\n");
    // No filler goes beyond the last hour: a record after 2400 is appended as it is.
    while (hour != counter && counter < kLastHour) {
      trace.write("Missing hour {" + std::to_string(counter) + "}, adding it...\n");
      result += fillerFor(counter);
      counter += 100;
    }
    if (hour == counter) counter += 100;
    result += line.text;
  }
  // Here 2400 is included: after a last record of 2300 one filler follows; after 2400 the counter
  // is 2500 and none does.
  while (counter <= kLastHour) {
    trace.write("final hours: Starting hour {" + std::to_string(counter) + "\n");
    result += fillerFor(counter);
    counter += 100;
  }
  trace.write("result {" + result + "}\n");
  trace.close();

  common::TextLineList written;
  // The joined records go out as one text, which must carry its own line ending because writeLines
  // adds none.
  written.append(common::TextLine{1, result + "\r\n"});
  return writeLines(files.output, written) ? Outcome::Success : Outcome::Failure;
}

}  // namespace plugins
