#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "engine/check/definition_reader.h"
#include "engine/check/finding.h"
#include "engine/run/plug_in_manager.h"
#include "engine/store/configuration_manager.h"

namespace engine {

/// Checks the store in the current folder as the engine would load it for
/// both caller modes and every sub-driver, and adds what it finds to
/// `findings`. It reads with the engine's own code and changes no file.
class StoreCheck {
 public:
  explicit StoreCheck(Findings& findings) : findings_(findings), reader_(findings) {}
  void run();

 private:
  // Every file the engine or the configuration program reads, for lines
  // that do not end in CR LF: the programs read such a file in part only.
  void checkLineEnds();
  void checkJournal();
  // The store's own files: vexo.ini, config.cfg, subdrivs.cfg, plugins.cfg;
  // false when the engine would stop at start-up on them.
  bool checkStoreFiles();
  void checkScales();
  // Which scale each line (the connection a master scale names) leads to:
  // two masters of one sub-driver on one connection get each other's lines.
  void checkLines();
  void checkPrograms();
  // The definitions of one caller mode ("bo", "gui"), back-office side.
  void checkCallerMode(const std::string& mode);
  // The definitions of one sub-driver: answers, log, configuration.
  void checkSubDriver(const SubDriver& subDriver);
  void checkPresetMaps();
  void checkUnusedFiles();
  // The translations of one data type from `folder` (a caller mode or a
  // sub-driver) into the definitions of `targetFolders`.
  void checkDataTypes(const std::string& folder, bool answers,
                      const std::vector<std::string>& targetFolders, const char* targetKind);
  void checkSectionsReached();
  // A back-office data type that reads PLU records under another name than
  // plu.def: the preset database does not follow it.
  void checkPresetDataType(const TableEntry& entry, const SourceProtocol& source,
                           const std::string& headerFile);
  // Reports a definition the engine needs that it cannot use (missing,
  // unreadable, or, where `linesNeeded`, holding no line); true when it
  // can be used.
  bool usable(const std::string& path, const std::string& need, bool linesNeeded = false);

  // A record of a store file with the line it stands on.
  struct Record {
    std::int32_t line = 0;
    std::string text;
    std::vector<std::string> fields;
    bool malformed = false;  ///< the engine reads no record from this line on
  };

  void add(const std::string& file, std::int32_t line, Severity severity, const char* code,
           std::string text, std::string quoted = "");
  const std::vector<Record>& recordsOf(const std::string& file);
  const Record* scaleRecord(std::int32_t number);
  const Record* subDriverRecord(const std::string& tag);
  std::vector<std::string> callerModes() const;

  Findings& findings_;
  DefinitionReader reader_;
  ConfigurationManager configuration_;
  PlugInManager plugIns_;
  std::map<std::string, std::vector<Record>> records_;  // by store file
  std::set<std::string> servedTags_;                    // the sub-drivers some scale uses
  common::IniSettings settings_;                        // vexo.ini, for g()
  // Every target definition with the commands of all the translations using it.
  std::map<const TargetProtocol*, std::set<std::string>> targetCommands_;
};

}  // namespace engine
