#pragma once

#include <optional>
#include <string>
#include <vector>

#include "subdrivers/network/record_codec.h"

namespace network {

// A command line asks a scale for one of these; the request is its first
// byte, then the file number, then a key or a record.
enum Opcode : unsigned char {
  kReadOne = 0xF0,
  kWrite = 0xF1,
  kDeleteAll = 0xF2,
  kDeleteOne = 0xF3,
  kReadAll = 0xF7,
};

/// The file number whose record definition a split command line uses: the
/// first one or two figures of field [2]. Nothing when the field is missing
/// or not hexadecimal.
std::optional<int> definitionFileNumber(const std::vector<std::string>& fields);

/// Builds the request bytes of a split command line from its mode [1], file
/// number [2] and key [3] (a write adds the record built by its definition,
/// `fileNumber` being the definition's). The errors give the lines "EP5"
/// (mode, file number or key unusable), "EP1" (a read or delete with data
/// fields), "S mode not implemented." and those of the record build.
RecordResult buildRequest(const RecordContext& context, const std::vector<std::string>& fields,
                          int fileNumber);

}  // namespace network
