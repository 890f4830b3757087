#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace testing_support {

/// A store folder with every file a run reads, all minimal. With
/// `guarded` false it holds the marker file, so engines started in it
/// neither check nor take the guard port and tests can run side by side.
class MinimalStore : public TempFolder {
 public:
  explicit MinimalStore(bool guarded = false) {
    write("plugins.cfg", "# no plug-ins\r\n");
    write("config.cfg", "");
    write("subdrivs.cfg", "");
    write("vexo.ini", "[STORE]\r\nNAME=Test store\r\n");
    write("input.txt", "");
    write("plupresets.dat", "");
    write("protocol/bo/header.def", "# no commands\r\n");
    if (!guarded) write("_vexo_no_lock_check.txt", "");
  }
};

}  // namespace testing_support
