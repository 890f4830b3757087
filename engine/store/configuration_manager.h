#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/scale.h"
#include "engine/store/sub_driver.h"

namespace engine {

/// The store's scales and the sub-drivers that serve them, from
/// "config.cfg" and "subdrivs.cfg", and the configuration files generated
/// from them for a sub-driver run.
class ConfigurationManager {
 public:
  /// Loads the scale file, then the sub-driver file. 0 on success, 1 when
  /// either cannot be opened (the sub-driver file is not read when the
  /// scale file fails). Faulty or repeated records are dropped with a debug
  /// line; they do not fail the load.
  int load(const std::string& scaleFile, const std::string& subDriverFile);
  /// The file the last load could not read (as it was named), or empty.
  const std::string& unreadableFile() const { return unreadableFile_; }

  /// The first scale with `number`, or nullptr.
  const Scale* scale(std::int32_t number) const;
  /// Every scale whose departments include `department`, in file order.
  std::vector<const Scale*> scalesOfDepartment(std::int32_t department) const;
  const std::vector<Scale>& scales() const { return scales_; }
  /// The sub-driver with exactly `tag` (tags are stored in lower case), or nullptr.
  SubDriver* subDriver(const std::string& tag);
  std::vector<SubDriver>& subDrivers() { return subDrivers_; }

  /// Writes the configuration file of the given scales: one line per scale
  /// (from its master when it has one), made by the rules of its
  /// sub-driver's ".\protocol\<tag>\config\confgen.def", sorted, repeated
  /// lines removed, each ended by a newline (CR LF). False when the file
  /// cannot be opened or a line cannot be made (the file then stays empty).
  bool writeConfiguration(const std::string& fileName,
                          const std::vector<std::int32_t>& scaleNumbers);
  /// The lines writeConfiguration writes, without their line ends; false
  /// (and no lines) when a line cannot be made.
  bool configurationLines(const std::vector<std::int32_t>& scaleNumbers,
                          std::vector<std::string>& lines) const;
  /// Whether the configuration the sub-driver `tag` gets names each scale:
  /// its ".\protocol\<tag>\config\confgen.def" has a rule of key "scale"
  /// that is not left out. A sub-driver whose configuration does not name
  /// the scale cannot tell scales apart: it serves the one line (port) its
  /// configuration names, so it must get the records of one line at a time.
  /// True when the definition is missing or unreadable: nothing is said
  /// then, and the configuration it would give fails batch by batch anyway.
  bool configurationNamesScale(const std::string& tag) const;
  /// The scale whose connection (line) a scale's records travel on: its
  /// master, or the scale itself when it is a master (or not configured).
  std::int32_t lineOf(std::int32_t scaleNumber) const;
  /// The configuration line of one scale; false (after a debug line) when
  /// the scale, its master or its generation definition is missing, or a
  /// rule fails.
  bool generateLine(std::int32_t scaleNumber, std::string& line) const;

 private:
  bool loadScales(const std::string& fileName);
  bool loadSubDrivers(const std::string& fileName);

  std::vector<Scale> scales_;
  std::unordered_map<std::int32_t, std::size_t> scaleIndex_;
  std::vector<SubDriver> subDrivers_;
  std::string unreadableFile_;
};

}  // namespace engine
