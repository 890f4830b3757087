#pragma once

#include "plugins/frame/plug_in_frame.h"

namespace plugins {

/// Pads the colon lists of the -o file's comma-separated lines of
/// `fieldCount` fields whose second field is "25": the 12th field to at
/// least 4 colon-separated parts, the 13th to at least 12; fields after
/// `fieldCount` are dropped and each line gets CR LF. A file whose lines
/// are of another kind (second field not "25"), or that holds bytes but no
/// CR LF line, is left as it is; a line
/// with too few fields fails with "could not convert output file -> {path}".
Outcome padColonLists(const PlugInFiles& files, std::size_t fieldCount);

}  // namespace plugins
