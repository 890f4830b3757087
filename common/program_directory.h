#pragma once

#include <string>
#include <string_view>

namespace common {

/// The folder of the running program, from the program path it was started
/// with (`programPath`, argv[0]): a window program works on the store it
/// stands in. An absolute folder is taken as it is, a relative one from
/// `currentFolder`; a bare name, found through the search path, gives the
/// folder of `runningProgram`, the program file itself. Ends with "/".
std::string programDirectoryOf(std::string_view programPath, std::string_view currentFolder,
                               std::string_view runningProgram);

}  // namespace common
