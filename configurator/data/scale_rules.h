#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/data/store_data.h"

namespace configurator {

// The rules of the scale dialog that depend only on the shop data and the
// store's files: numbers, masters and slaves, connection choices.

/// The lowest scale number from 1 to 99 no scale uses, or nothing.
std::optional<int> lowestFreeScaleNumber(const CStoreData& data);

/// Whether another scale names `scale` as its master.
bool hasSlaves(const CStoreData& data, int scale);

/// The preset maps of a type and key count: the name part of the files
/// "<TYPE>_<keys>_<name>.txt" in the store's "presets" folder (the type in
/// capitals; names compared without regard to case), in capitals.
std::vector<std::string> presetMapsOf(const std::string& programDirectory,
                                      std::string_view typeName, int presetKeys);

/// The protocols a network scale of a type may speak: the entries of
/// "subdrivers/<tag>/protocol" in the store whose names begin with the type
/// name and "_", each as the part after its first "_".
std::vector<std::string> networkProtocolsOf(const std::string& programDirectory,
                                            std::string_view subDriverTag,
                                            std::string_view typeName);

/// "COM1" to "COM19" but those another scale uses as its port.
std::vector<std::string> freeSerialPorts(const CStoreData& data, int scale);
/// True when a scale other than `scale` and its slaves has `port` as its
/// port: a master may not take it, or two masters would share one line.
bool serialPortInUse(const CStoreData& data, std::string_view port, int scale);

/// The masters a scale of `subDriverTag` may serve under: every master of
/// that sub-driver but the scale itself.
std::vector<CScale> mastersFor(const CStoreData& data, std::string_view subDriverTag, int scale);

/// The slave numbers still free under `master` for `scale`: for a serial
/// master 2 to 65 but those its other slaves have; for a network master 1
/// to 255 but the last parts of the addresses of other scales in the
/// master's network (the address up to and including its last ".").
std::vector<int> freeSlaveNumbers(const CStoreData& data, const CScale& master, int scale,
                                  bool network);

/// A network slave's address: the master's up to and including its last
/// ".", then the slave number.
std::string slaveAddress(std::string_view masterAddress, int slaveNumber);

/// A slave's connection parameters after its master's changed: its own
/// port or address, then the master's further parameters. Only masters
/// with a network (2) or serial (5) parameter list pass theirs on; with
/// any other, the slave is left without parameters.
std::vector<std::string> slaveParameters(const CScale& slave, const CScale& master);

}  // namespace configurator
