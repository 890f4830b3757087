#pragma once

#include "plugins/frame/plug_in_frame.h"

namespace plugins {

/// Rebuilds the 0404, 0406, 0407 and 0490 records of the -o file (each
/// ended by CR LF) and keeps its other lines; writes the file back only
/// when a record was rebuilt. A record that cannot be rebuilt ends the run
/// successfully with nothing written.
Outcome fillTags(const PlugInFiles& files);

}  // namespace plugins
