#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  // The store's own files: vexo.ini, config.cfg, subdrivs.cfg, plugins.cfg.
  void checkStoreFiles();
  void checkScales();
  void checkPrograms();
  // The definitions of one caller mode ("bo", "gui"), back-office side.
  void checkCallerMode(const std::string& mode);
  // The definitions of one sub-driver: answers, log, configuration.
  void checkSubDriver(const SubDriver& subDriver);
  void checkPresetMaps();
  void checkUnusedFiles();

  // A record of a store file with the line it stands on.
  struct Record {
    std::int32_t line = 0;
    std::string text;
    std::vector<std::string> fields;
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
};

}  // namespace engine
