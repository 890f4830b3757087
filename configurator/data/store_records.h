#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace configurator {

// The shop data the configuration program edits, one struct per kind of
// record. The files they come from are described in store_files.h.

/// The store itself, kept in "VexoGui.ini".
struct CStoreInfo {
  std::string storeName, address, city, contactPerson, telephone, zipCode;
  int combi = 0;           ///< 1: a scale may serve several departments
  int departmentSize = 2;  ///< width of department numbers, 1 to 4
};

struct CDepartment {
  int number = 0;  ///< above 0
  std::string name;
};

struct CScale {
  int number = 0;
  std::vector<int> departments;  ///< the first is the scale's own
  std::string typeName;
  int presetKeys = 0;
  std::string presetMap;
  int master = 0;       ///< 0: the scale is a master itself
  int slaveNumber = 1;  ///< 1 for a master
  std::string subDriverTag;
  std::string name;
  std::vector<std::string> parameters;  ///< connection parameters, in order
};

struct CClerk {
  int number = 0;  ///< 1 to 9999
  std::string name;
};

/// The receipt texts of one scale.
struct CReceiptText {
  int scale = 0;
  std::array<std::string, 3> header;
  std::string footer;
};

struct CNewsLine {
  int scale = 0;
  int line = 0;  ///< 1 to 20
  std::string text;
};

/// A PLU a scale knows, and the preset key it is on, if any.
struct CPluPreset {
  int scale = 0;
  int plu = 0;
  std::string pluName;
  std::optional<int> key;  ///< the key number, when the PLU has a key
  std::string keyText;
};

enum class ConnectionKind { Serial, Network, Unknown };

struct CScaleType {
  std::string name;
  int number = 0;  ///< the type's number of preset keys
  ConnectionKind kind = ConnectionKind::Unknown;
  std::string subDriverTag;
};

}  // namespace configurator
