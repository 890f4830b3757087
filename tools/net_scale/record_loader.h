#pragma once

#include <string>

#include "tools/net_scale/record_store.h"

namespace net_scale {

/// Puts into `store` the records of scale `scale` kept under `folder`: for
/// each file number that has one, `folder`/D/<the number in lowercase hex,
/// without leading zeros>.hex ("5/25.hex" for file 0x25 of scale 5), one
/// record a line in hexadecimal figures (blanks between them ignored; empty
/// lines and lines starting with # skipped). Missing files are no fault.
/// False, with `error` naming the file and line, when a file cannot be read
/// or a line is not a record of at least four bytes.
bool loadRecords(const std::string& folder, int scale, RecordStore& store, std::string& error);

}  // namespace net_scale
