#pragma once

#include "plugins/frame/plug_in_frame.h"

namespace plugins {

/// Completes the hourly records ("53U" + hour as four figures) of the -o
/// file so that every hour from 0100 to 2400 is there in order, inserting
/// a zero record for each missing hour, and writes the series back as one
/// CR LF line. Traces its work in "mydebug.txt" of the current folder. A
/// file of another kind (first line not "53U") is left as it is.
Outcome fillHours(const PlugInFiles& files);

}  // namespace plugins
