/*
 * Works out which numbers, ports, preset maps and protocols can be offered for a scale, and what a
 * slave takes over from its master. Each function reads the scales or the folder names anew and
 * keeps nothing between calls, so an answer holds only until the data changes. Two conventions run
 * through the code: the first connection parameter is the port or address, and a `master` of 0
 * marks a scale that is itself a master. freeSlaveNumbers() and slaveAddress() both split
 * addresses with networkOf(), so a number offered by the one fits the address built by the other.
 */
#include "configurator/data/scale_rules.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/file_system.h"

namespace configurator {

namespace {

std::string capitals(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char is needed because toupper() is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool startsWithAnyCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && capitals(text.substr(0, start.size())) == capitals(start);
}

std::string firstParameter(const CScale& scale) {
  return scale.parameters.empty() ? std::string() : scale.parameters.front();
}

std::string networkOf(std::string_view address) {
  std::size_t dot = address.rfind('.');
  return std::string(dot == std::string_view::npos ? std::string_view()
                                                   : address.substr(0, dot + 1));
}

}  // namespace

std::optional<int> lowestFreeScaleNumber(const CStoreData& data) {
  std::set<int> used;
  for (const CScale& scale : data.scales()) used.insert(scale.number);
  for (int number = 1; number <= 99; ++number) {
    if (used.count(number) == 0) return number;
  }
  return std::nullopt;
}

bool hasSlaves(const CStoreData& data, int scale) {
  // Kept in a local so that begin() and end() belong to the same vector.
  std::vector<CScale> scales = data.scales();
  return std::any_of(scales.begin(), scales.end(),
                     [scale](const CScale& other) { return other.master == scale; });
}

std::vector<std::string> presetMapsOf(const std::string& programDirectory,
                                      std::string_view typeName, int presetKeys) {
  std::string start = capitals(typeName) + "_" + std::to_string(presetKeys) + "_";
  std::vector<std::string> maps;
  for (const std::string& name : platform::folderEntries(programDirectory + "presets")) {
    // At least one character must stand between the start and the four of ".txt", which also keeps
    // the lengths below from wrapping. "SKAP_84_A.txt" has 13 characters and a start of 8, leaving
    // 1 for "A"; "SKAP_84_.txt" has 12 and is skipped.
    if (name.size() <= start.size() + 4 || !startsWithAnyCase(name, start)) continue;
    if (capitals(name.substr(name.size() - 4)) != ".TXT") continue;
    maps.push_back(capitals(name.substr(start.size(), name.size() - start.size() - 4)));
  }
  return maps;
}

std::vector<std::string> networkProtocolsOf(const std::string& programDirectory,
                                            std::string_view subDriverTag,
                                            std::string_view typeName) {
  std::string start = std::string(typeName) + "_";
  std::string folder = programDirectory + "subdrivers/" + std::string(subDriverTag) + "/protocol";
  std::vector<std::string> protocols;
  for (const std::string& name : platform::folderEntries(folder)) {
    // The start ends with "_", so the find cannot fail here: "skap_2_x" gives "2_x" for the type
    // "SKAP".
    if (startsWithAnyCase(name, start)) protocols.push_back(name.substr(name.find('_') + 1));
  }
  return protocols;
}

std::vector<std::string> freeSerialPorts(const CStoreData& data, int scale) {
  std::set<std::string> used;
  for (const CScale& other : data.scales()) {
    // Slaves of `scale` count as other scales here, so a port they hold is not offered, unlike in
    // serialPortInUse(), which passes over them.
    if (other.number != scale) used.insert(firstParameter(other));
  }
  std::vector<std::string> ports;
  for (int port = 1; port <= 19; ++port) {
    std::string name = "COM" + std::to_string(port);
    if (used.count(name) == 0) ports.push_back(name);
  }
  return ports;
}

bool serialPortInUse(const CStoreData& data, std::string_view port, int scale) {
  for (const CScale& other : data.scales()) {
    if (other.number != scale && other.master != scale && firstParameter(other) == port) {
      return true;
    }
  }
  return false;
}

std::vector<CScale> mastersFor(const CStoreData& data, std::string_view subDriverTag, int scale) {
  std::vector<CScale> masters;
  for (const CScale& other : data.scales()) {
    if (other.master == 0 && other.subDriverTag == subDriverTag && other.number != scale) {
      masters.push_back(other);
    }
  }
  return masters;
}

std::vector<int> freeSlaveNumbers(const CStoreData& data, const CScale& master, int scale,
                                  bool network) {
  std::set<int> used;
  std::string masterNetwork = networkOf(firstParameter(master));
  for (const CScale& other : data.scales()) {
    if (other.number == scale) continue;
    if (!network && other.master == master.number) used.insert(other.slaveNumber);
    std::string address = firstParameter(other);
    if (network && address.find(masterNetwork) != std::string::npos) {
      std::string last = address.substr(address.rfind('.') + 1);
      // all_of() is true for empty text, so an address ending in "." needs its own check, and the
      // limit of five digits keeps stoi() from overflowing.
      if (!last.empty() && std::all_of(last.begin(), last.end(), ::isdigit) && last.size() < 6) {
        used.insert(std::stoi(last));
      }
    }
  }
  std::vector<int> numbers;
  // A serial slave starts at 2, while a network one may have any last part from 1; numbers are
  // tried upwards, so the list is sorted.
  for (int number = network ? 1 : 2; number <= (network ? 255 : 65); ++number) {
    if (used.count(number) == 0) numbers.push_back(number);
  }
  return numbers;
}

std::string slaveAddress(std::string_view masterAddress, int slaveNumber) {
  return networkOf(masterAddress) + std::to_string(slaveNumber);
}

std::vector<std::string> slaveParameters(const CScale& slave, const CScale& master) {
  // The size check also guarantees a first element, without which begin() + 1 below would be
  // invalid.
  if (master.parameters.size() != 2 && master.parameters.size() != 5) return {};
  // A slave without parameters still gets a first one, left empty, so the master's others keep
  // their positions.
  std::vector<std::string> parameters = {firstParameter(slave)};
  parameters.insert(parameters.end(), master.parameters.begin() + 1, master.parameters.end());
  return parameters;
}

}  // namespace configurator
