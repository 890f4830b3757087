#pragma once

#include "plugins/frame/plug_in_frame.h"

namespace plugins {

/// Rebuilds the 0404 records (one per line) or the 0406 records (joined
/// into one line) of the -o file, keeps lines of other kinds, and ends
/// every line with the department of the scale served: the second field of
/// the "config.cfg" record whose tenth field equals (ignoring case) the
/// first line of the -c file, then a unit separator and CR LF.
Outcome addDepartment(const PlugInFiles& files);

}  // namespace plugins
