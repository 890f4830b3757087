#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace network {

/// What a record is built for or decoded from: a command line of a scale
/// and the definition files of its protocol directory.
struct RecordContext {
  int scale = 0;
  std::string line;            ///< the command line as read
  std::string definitionPath;  ///< "<directory><file number>.def"
  std::string multilinePath;   ///< "<directory>multiline.def"
};

/// The outcome of building or decoding a record: the bytes (build) or the
/// output fields (decode), or the result line of the error.
struct RecordResult {
  bool ok = false;
  std::string value;
  std::string error;
};

/// Builds the record of a write command from its split fields: every
/// defined field's value (the command line's field at its position, or its
/// default), encoded by its type, checked against its limits, present or
/// absent by its condition with the flags bits set, the record length
/// filled in. The errors give the lines "ED2", "EP1", "EP2", "EP3", "EP4"
/// and "EP5" with the scale and the command line.
RecordResult buildRecord(const RecordContext& context, const std::vector<std::string>& fields,
                         int fileNumber, std::uint32_t key);

/// Decodes a record a scale returned into the output fields: the texts of
/// the fields at positions 3, 4, 5, ... up to the first position that no
/// field has, separated by commas, leading zeros removed from each (never
/// its last character). The errors give "ED2" and "EP3" lines.
RecordResult decodeRecord(const RecordContext& context, std::string_view reply);

}  // namespace network
