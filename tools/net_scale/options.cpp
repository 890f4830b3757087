/*
 * Turns the argument list into an Options, two strings at a time: a name, then its value.
 * parseOptions hands each pair to parseOne, which writes plain settings straight into the options,
 * while faults and fixed replies gather in a side map keyed by scale number. That map is merged
 * into options.scales after the last pair, once it is known which scales exist. The small parsers
 * only return false on bad text; parseOne words the message. After a failure the options may be
 * partly filled.
 */
#include "tools/net_scale/options.h"

#include <string_view>

#include "tools/net_scale/hex_text.h"

namespace net_scale {

namespace {

constexpr int kLastScale = 254;
constexpr int kMostNumber = 999999999;  // nine figures cannot overflow an int

/// A decimal number from `low` to `high`, figures only.
bool parseNumber(std::string_view text, int low, int high, int& number) {
  // The length is checked before any sum is made, so ten figures are refused even when they are
  // all zeros. `number` may be changed when the result is false: 300 against a `high` of 255
  // leaves 300 in it.
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= low && number <= high;
}

// Keeps empty parts, so there is at least one: "5:" gives "5" and "". The parts are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> splitColons(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos;) {
    parts.push_back(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  parts.push_back(text);
  return parts;
}

/// A.B.C, three numbers from 0 to 255: the first three parts of an address.
bool parseNetwork(std::string_view text) {
  int parts = 0;
  for (std::size_t start = 0;; ++parts) {
    std::size_t dot = text.find('.', start);
    int number = 0;
    // At the last part `dot` is npos, and substr cuts the huge length to what remains. `parts`
    // counts the dots passed: "127.0.0" leaves the loop with 2, "127.0" with 1, and "127..0" fails
    // here on its empty part.
    if (!parseNumber(text.substr(start, dot - start), 0, 255, number)) return false;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 2;
}

/// D:silent, D:refuse, D:drop:N, D:cut:N, D:flood:N[:COUNT], D:pause:N:MS or
/// D:late:N:MS, added to the behaviour of D.
bool parseBehave(std::string_view value, std::map<int, Behaviour>& behaviours) {
  std::vector<std::string_view> parts = splitColons(value);
  int scale = 0;
  if (parts.size() < 2 || !parseNumber(parts[0], 1, kLastScale, scale)) return false;
  Behaviour& behaviour = behaviours[scale];
  std::string_view kind = parts[1];
  if (parts.size() == 2 && (kind == "silent" || kind == "refuse")) {
    (kind == "silent" ? behaviour.silent : behaviour.refuse) = true;
    return true;
  }
  int count = 0;
  // 5:flood:3:1000 sets floodBytes to 1000 and floodAt to 3. The form without COUNT has three
  // parts and is handled by the table at the end.
  if (kind == "flood" && parts.size() == 4) {
    if (!parseNumber(parts[3], 1, kMostNumber, count)) return false;
    behaviour.floodBytes = static_cast<std::size_t>(count);
    return parseNumber(parts[2], 1, kMostNumber, behaviour.floodAt);
  }
  if (kind == "pause" && parts.size() == 4) {
    return parseNumber(parts[2], 1, kMostNumber, behaviour.pauseAt) &&
           parseNumber(parts[3], 1, kMostNumber, behaviour.pauseMilliseconds);
  }
  if (kind == "late" && parts.size() == 4) {
    return parseNumber(parts[2], 1, kMostNumber, behaviour.lateAt) &&
           parseNumber(parts[3], 1, kMostNumber, behaviour.lateMilliseconds);
  }
  if (parts.size() != 3) return false;
  // An unknown kind, or a pause or late without its milliseconds, finds no field here and is
  // refused.
  int* at = kind == "drop"    ? &behaviour.dropAt
            : kind == "flood" ? &behaviour.floodAt
            : kind == "cut"   ? &behaviour.cutAt
                              : nullptr;
  return at != nullptr && parseNumber(parts[2], 1, kMostNumber, *at);
}

/// D:N:HEX, added to the replies of D.
bool parseReply(std::string_view value, std::map<int, Behaviour>& behaviours) {
  std::vector<std::string_view> parts = splitColons(value);
  int scale = 0;
  int request = 0;
  std::string bytes;
  if (parts.size() != 3 || !parseNumber(parts[0], 1, kLastScale, scale) ||
      !parseNumber(parts[1], 1, kMostNumber, request) || !parseHex(parts[2], bytes)) {
    return false;
  }
  behaviours[scale].replies[request] = std::move(bytes);
  return true;
}

// `error` must be empty on entry, because the result is read from it. A known name with a bad
// value fails its own test and falls to the last branch: --scale 300 ends there.
bool parseOne(const std::string& name, const std::string& value, Options& options,
              std::map<int, Behaviour>& behaviours, std::string& error) {
  int number = 0;
  if (name == "--scale" && parseNumber(value, 1, kLastScale, number)) {
    if (!options.scales.emplace(number, Behaviour{}).second) error = "scale given twice: " + value;
  } else if (name == "--network" && parseNetwork(value)) {
    options.network = value;
  } else if (name == "--records") {
    options.recordsFolder = value;
  } else if (name == "--trace") {
    options.traceFile = value;
  } else if (name == "--ready") {
    options.readyFile = value;
  } else if (name == "--capacity" && parseNumber(value, 0, kMostNumber, number)) {
    options.capacity = static_cast<std::size_t>(number);
  } else if (!(name == "--behave" && parseBehave(value, behaviours)) &&
             !(name == "--reply" && parseReply(value, behaviours))) {
    error = "unknown option or bad value: " + name + " " + value;
  }
  return error.empty();
}

}  // namespace

bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  // --behave and --reply may come before the --scale they name.
  std::map<int, Behaviour> behaviours;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size()) {
      error = "unknown option or missing value: " + arguments[i];
      return false;
    }
    if (!parseOne(arguments[i], arguments[i + 1], options, behaviours, error)) return false;
  }
  if (options.scales.empty()) {
    error = "at least one --scale is required";
    return false;
  }
  for (auto& [scale, behaviour] : behaviours) {
    auto given = options.scales.find(scale);
    if (given == options.scales.end()) {
      error = "--behave or --reply for scale " + std::to_string(scale) + ", which no --scale gives";
      return false;
    }
    given->second = std::move(behaviour);
  }
  return true;
}

}  // namespace net_scale
