#pragma once

#include <ostream>
#include <string>

namespace engine {

/// Translates the back-office file `inputFile` of the store in the current
/// folder as a run in `callerMode` would, and writes to `out`, for every
/// sub-driver and batch in the order of a run, the input file and the
/// configuration file the run would give it ("== <work file>" and then the
/// file's bytes, CR LF line ends included), then "== status lines" and the
/// status lines the run would give up to the sub-driver runs. Starts no
/// sub-driver or plug-in and changes no file of the store (the preset
/// database is read, not written). 0 when the translation went through, 1
/// when it stopped.
int previewRun(const std::string& inputFile, const std::string& callerMode, std::ostream& out);

}  // namespace engine
