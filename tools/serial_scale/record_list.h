#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace scale_sim {

/// The record codes by which the simulated scale knows a PLU line: the
/// codes the demo store's PLU definitions write (protocol/lq30/plu.def,
/// protocol/skapc/plu.def). A line is the code, then its fields, each after
/// a ";"; a PLU line's first field is the PLU number.
struct PluCodes {
  std::string_view write;   ///< a PLU: number; name; price; department
  std::string_view remove;  ///< deletes a PLU: number, 0 for every PLU
  std::string_view read;    ///< asks for a PLU: number, 0 for every PLU
};
inline constexpr PluCodes kLq30Codes{"51", "55", "50"};
inline constexpr PluCodes kSkapCodes{"0101", "0102", "0200"};

/// What a simulated scale holds: records in the order they were first
/// taken, each the text a polling or reading run gets. A record that is a
/// PLU write line is that PLU, known by its number (figures compare as
/// numbers: "007" is PLU 7); any other record is held as it is.
class RecordList {
 public:
  explicit RecordList(PluCodes codes) : codes_(codes) {}

  /// Holds the lines of `text` instead (LF or CR LF; a last line without
  /// its end counts): each is a record, and a later line of a PLU replaces
  /// an earlier one of the same number in its place.
  void load(std::string_view text);
  /// The records as `load` takes them: one a line, each ended by LF.
  std::string text() const;

  /// Carries out a line of a selecting run as a scale does: a PLU write
  /// adds the PLU, or replaces the one of its number in its place; a
  /// delete removes the PLU of its number, or every PLU for number 0 (the
  /// other records stay). True when `line` was a PLU write or delete, held
  /// PLU or not; any other line changes nothing.
  bool take(std::string_view line);

  /// The records a polling or reading run that asks `request` gets: for a
  /// PLU read of a number other than 0, that PLU alone (none when it is not
  /// held); for any other request (number 0, none, or a word such as ALL;
  /// another code) every record, in order.
  std::vector<std::string> answerTo(std::string_view request) const;

 private:
  using Records = std::list<std::string>;

  void put(std::string_view record);
  void removeEveryPlu();

  PluCodes codes_;
  Records records_;
  std::map<std::string, Records::iterator, std::less<>> plus_;  // the PLU records by number
};

}  // namespace scale_sim
