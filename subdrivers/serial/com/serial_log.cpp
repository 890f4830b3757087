/*
 * Writes the run log as blank padding and a header, then entries chosen by message number, and in
 * the end a summary over that padding. create() has to come before enable(), which turns logging
 * on just when the file is open. write() filters an entry by mode, builds its text and flushes it,
 * and finish() closes the file and opens it again to place the summary. The program's traits, held
 * by reference, supply the text of message 8 and decide how control characters are shown.
 */
#include "subdrivers/serial/com/serial_log.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/local_time.h"

namespace serial {

namespace {

// `category` is an index into kCategories, and `debug` marks the entries that debug mode lets
// through.
struct Message {
  int category;
  bool debug;
  const char* text;  // message 8 comes from the program's traits
};

// The position in this table is the message number callers pass, so entries may not be reordered
// or removed without changing every write() call.
constexpr std::array<Message, 12> kMessages = {{
    {3, true, "Debug regel:"},
    {2, true, "Kan %s file niet openen."},
    {1, false, "Kan niet naar de weegschaal versturen."},
    {1, false, "Niets ontvangen versturen naar de weegschaal."},
    {2, true, "Onderbroken door gebruiker."},
    {1, false, "Communicatie fout met de weegschaal."},
    {1, false, "Weegschaal geeft fout op regel:"},
    {2, true, "De configuratie file bevat verkeerde parameters."},
    {2, true, nullptr},
    {1, true, "Kan het seriele device %s niet openen."},
    {1, false, "Onverwacht bericht ontvangen."},
    {2, false, "Het geheugen van de weegschaal is vol."},
}};

constexpr const char* kCategories[] = {
    "Interne fout: ", "Communicatie fout: ", "Gebruikers fout: ", "Debug mode: "};
// Indexed by the numeric value of Direction, so both must keep the same order.
constexpr const char* kDirections[] = {"", "Naar weegschaal: ", "Ontvangen van schaal: "};
constexpr const char* kSummaries[] = {"Resultaat is OK, geen fouten gevonden",
                                      "Resultaat is fout, sommige regels zijn niet uitgevoerd",
                                      "Er zijn fouten gevonden, communicatie afgebroken"};

// Must be at least as long as the longest summary (54 characters now), or finish() would write
// over the line end and the asterisks below.
constexpr std::size_t kPlaceholder = 75;

// The name of a control character of the line protocols, or nullptr.
const char* controlName(unsigned char c) {
  switch (c) {
    case 0x02:
      return "STX ";
    case 0x03:
      return "ETX ";
    case 0x04:
      return "EOT ";
    case 0x05:
      return "ENQ ";
    case 0x06:
      return "ACK ";
    case 0x0D:
      return "CR ";
    case 0x0E:
      return "SO ";
    case 0x0F:
      return "SI ";
    case 0x10:
      return "DLE ";
    case 0x13:
      return "DC3 ";
    case 0x15:
      return "NAK ";
    case 0x17:
      return "ETB ";
    case 0x18:
      return "CAN ";
    default:
      return nullptr;
  }
}

// Replaces the first "%s" as plain text, so percent signs inside `fill` have no meaning; a text
// without the mark comes back unchanged.
std::string filled(const char* format, std::string_view fill) {
  std::string text(format);
  std::size_t mark = text.find("%s");
  if (mark != std::string::npos) text.replace(mark, 2, fill);
  return text;
}

}  // namespace

std::string entryDate(int year, int month, int day, int hour, int minute, int second) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The weekday by Sakamoto's method.
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 2 June 2003 the sum is 2003 + 500 - 20 + 5 + 3 + 2 = 2493, and 2493 % 7 = 1
  // gives "Mon".
  int y = month < 3 ? year - 1 : year;
  int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[(month - 1) % 12] + day) % 7;
  char text[32];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", kDays[weekday],
                kMonths[(month - 1) % 12], day, hour, minute, second, year);
  return text;
}

bool SerialLog::create(const std::string& path) {
  path_ = path;
  if (!file_.open(path, platform::OpenMode::WriteText)) return false;
  file_.write(std::string(kPlaceholder, ' ') + "\n" + std::string(58, '*') + "\n\n");
  file_.flush();
  return true;
}

std::string SerialLog::visible(std::string_view text) const {
  std::string result;
  // This form gives one character per byte and has no length limit.
  if (!traits_.namedControls) {
    for (char c : text) result.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : ' ');
    return result;
  }
  // Names make the text longer than its input (0x02 becomes the four characters "STX "), so the
  // result is cut once more below, possibly inside a name.
  for (char c : text.substr(0, 2000)) {
    auto byte = static_cast<unsigned char>(c);
    // The test against 128 keeps the result for high bytes independent of the C locale; they end
    // up as blanks.
    if (byte < 128 && std::isprint(byte)) {
      result.push_back(c);
    } else if (const char* name = controlName(byte)) {
      result += name;
    } else {
      result.push_back(' ');
    }
  }
  if (result.size() > 1999) result.resize(1999);
  return result;
}

void SerialLog::write(int message, std::string_view fill, std::string_view extra,
                      Direction direction) {
  if (!enabled_ || message < 0 || message >= static_cast<int>(kMessages.size())) return;
  const Message& entry = kMessages[static_cast<std::size_t>(message)];
  // Debug mode is not a superset: turning it on drops messages 2, 3, 5, 6, 10 and 11.
  if (debug_ ? !entry.debug : message == 0) return;
  platform::LocalTime now = platform::localTimeNow();
  std::string text = kCategories[entry.category];
  text += entryDate(now.year, now.month, now.day, now.hour, now.minute, now.second) + "  ";
  text += kDirections[static_cast<int>(direction)];
  text += "\n";
  text += filled(entry.text != nullptr ? entry.text : traits_.message8.c_str(), fill);
  if (!extra.empty()) text += "\n" + visible(extra);
  text += "\n\n";
  file_.write(text);
  file_.flush();
}

void SerialLog::finish(int result) {
  if (!file_.isOpen()) return;
  file_.close();
  // A log that was created but not enabled is closed with its first line left blank.
  if (!enabled_) return;
  platform::OsFile update;
  if (!update.open(path_, platform::OpenMode::UpdateBinary)) return;
  // Results outside 0 to 2 are clamped to stay inside the table: -1 takes the first summary, 3 the
  // last.
  update.write(kSummaries[result < 0 ? 0 : (result > 2 ? 2 : result)]);
  update.close();
}

}  // namespace serial
